#include "gui/ReportThread.h"

#include <exception>
#include <new>
#include <utility>

ReportThread::ReportThread(std::string filename)
    : wxThread(wxTHREAD_JOINABLE), _filename(std::move(filename)), _succeeded(false), _finished(false) {}

wxThread::ExitCode ReportThread::Entry() {
  // An exception must not leave the thread: it would end the program and
  // lose every other report too.
  try {
    _succeeded = WriteReport(&_error);
  } catch (const std::bad_alloc&) {
    _succeeded = false;
    _error = "there is not enough memory to lay out the report";
  } catch (const std::exception& e) {
    _succeeded = false;
    _error = e.what();
  }
  if (!_succeeded && _error.empty()) _error = "the report could not be written";
  _finished.store(true, std::memory_order_release);
  return nullptr;
}
