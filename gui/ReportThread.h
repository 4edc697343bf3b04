// A worker thread that writes one report file. It works only on values handed
// to it when it was made (and on const queries of an analysis result that its
// owner keeps alive), never on a window. Its owner starts it, notices through
// IsFinished() that it is done, then joins and deletes it; so the owner can
// also wait for it, for example before the program ends.
#ifndef VORBEL_GUI_REPORTTHREAD_H_
#define VORBEL_GUI_REPORTTHREAD_H_

#include <wx/thread.h>

#include <atomic>
#include <string>

class ReportThread : public wxThread {
 public:
  // A joinable thread that will write the file at filename (UTF-8).
  explicit ReportThread(std::string filename);

  ReportThread(const ReportThread&) = delete;
  ReportThread& operator=(const ReportThread&) = delete;

  // Whether Entry has returned; then Succeeded and GetError may be read.
  bool IsFinished() const { return _finished.load(std::memory_order_acquire); }
  // Whether the file was written completely. REQUIRES: IsFinished().
  bool Succeeded() const { return _succeeded; }
  // Why the file was not written, in plain words. REQUIRES: IsFinished().
  const std::string& GetError() const { return _error; }
  const std::string& GetFilename() const { return _filename; }
  // Whether this writes the table report (else a pair report).
  virtual bool IsTableReport() const = 0;

 protected:
  // Lays out and writes the report; on failure returns false with a reason.
  virtual bool WriteReport(std::string* error) = 0;

 private:
  ExitCode Entry() final;

  const std::string _filename;     // the report file to write
  bool _succeeded;                 // the outcome; written by the worker before _finished
  std::string _error;              // the reason of a failure; likewise
  std::atomic<bool> _finished;     // set by the worker as its last act on the object
};

#endif  // VORBEL_GUI_REPORTTHREAD_H_
