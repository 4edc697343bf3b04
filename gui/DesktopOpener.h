// Opens a saved file, or the folder it is in, with the desktop's own
// program for it: xdg-open, started with an argument vector and never
// through a shell, so that no file name can change the command.
#ifndef VORBEL_GUI_DESKTOPOPENER_H_
#define VORBEL_GUI_DESKTOPOPENER_H_

#include <functional>
#include <string>
#include <vector>

// Starts the program argv[0] with the arguments argv[1...]. False, with the
// reason in plain words in *error, when it cannot be started. A program that
// starts and then fails says so later in a message box.
using OpenerFunction = std::function<bool(const std::vector<std::string>& argv, std::string* error)>;

// The argument vectors the window asks for: {"xdg-open", path} and
// {"xdg-open", the folder of path}.
std::vector<std::string> OpenFileCommand(const std::string& path);
std::vector<std::string> ShowFolderCommand(const std::string& path);

// The real OpenerFunction: looks for argv[0] on PATH first, so that a
// desktop without it gets a clear answer ("xdg-open was not found ...").
bool StartDesktopOpener(const std::vector<std::string>& argv, std::string* error);

#endif  // VORBEL_GUI_DESKTOPOPENER_H_
