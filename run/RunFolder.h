// The private working folder of one run: a new folder run-XXXXXX inside the
// destination folder, into which that run alone converts and copies. Runs
// started together in one working folder, on classes whose files share
// names, never read each other's texts, and nothing else in the destination
// folder is created, replaced or deleted.
//
// A run folder holds a marker file, so that folder walks can skip it wherever
// they meet it, and, while its run lives, a lock file on which the run holds
// a lock. A run folder left behind by a run that died (its lock free) is
// removed by the next run that uses the same destination folder. A folder
// kept on purpose (Keep) loses its lock file and is never removed.
#ifndef VORBEL_RUN_RUNFOLDER_H_
#define VORBEL_RUN_RUNFOLDER_H_

#include <memory>
#include <string>
#include <vector>

#include "extract/Problem.h"

namespace vorbel {

class RunFolder {
 public:
  // The name of every run folder starts with this.
  static constexpr const char* kNamePrefix = "run-";
  // The marker file in every run folder.
  static constexpr const char* kMarkerName = ".vorbel-run";
  // The lock file of a live run's folder.
  static constexpr const char* kLockName = ".vorbel-lock";

  // Makes a new run folder in destination (made first, with its missing
  // parents, when createDestination is set), after removing the run folders
  // there whose runs have died. Returns null, with the reason in *error,
  // when no folder can be made; *noDestination (when given) then tells
  // whether that is because the destination folder is missing or cannot be
  // made.
  static std::unique_ptr<RunFolder> Create(const std::string& destination, bool createDestination,
                                           Problem* error, bool* noDestination = nullptr);

  // Removes the folder and everything in it unless it is kept; then the
  // destination folder too, when this run made it and it is empty.
  ~RunFolder();

  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // The folder's path.
  const std::string& GetPath() const { return _path; }

  // Leaves the folder, with the converted texts and copies in it, after the
  // run. Its lock file goes, so no later run takes it for a dead run's.
  void Keep();

  // Whether path is a run folder: a folder that holds the marker file.
  static bool IsRunFolder(const std::string& path);

  // Removes the run folders in destination whose runs have died; returns how
  // many. Folders kept on purpose, folders of live runs and a folder still
  // being made (no lock file yet) stay.
  static int RemoveDeadRunFolders(const std::string& destination);

 private:
  RunFolder(std::string path, int lockFd, std::vector<std::string> madeFolders);

  std::string _path;                      // the run folder
  int _lockFd = -1;                       // holds the lock while the run lives; -1 once kept
  std::vector<std::string> _madeFolders;  // destination folders this run made, deepest first
};

}  // namespace vorbel

#endif  // VORBEL_RUN_RUNFOLDER_H_
