/*
 * Draws the progress line over itself. Start sets the stage's name, total and clock, and Show
 * draws against them; Update starts its own stage when the total it is given differs from the
 * current one. Finish erases the line and also runs in the destructor, so later messages begin on
 * an empty line.
 */
#include "cli/ProgressBar.h"

#include <cstdio>

namespace vorbel_cli {

using Clock = std::chrono::steady_clock;

ProgressBar::ProgressBar(bool enabled) : _enabled(enabled) {}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Start(const std::string& stage, int total) {
  _stage = stage;
  _total = total;
  _start = Clock::now();
  _drawn = Clock::time_point();
}

void ProgressBar::Show(int done) {
  if (!_enabled || _total <= 0) return;
  const auto now = Clock::now();
  // Redrawing is cheap but a terminal is not: ten times a second is enough.
  if (done < _total && now - _drawn < std::chrono::milliseconds(100)) return;
  _drawn = now;
  const double seconds = std::chrono::duration<double>(now - _start).count();
  const double rate = seconds > 0 ? done / seconds : 0;
  const int percent = static_cast<int>(100.0 * done / _total);
  constexpr int kWidth = 30;
  // Integer division rounds down, so the bar fills up only when done reaches the total: 7 of 20
  // gives 210 / 20 = 10 marks.
  const int filled = kWidth * done / _total;
  char bar[kWidth + 1];
  for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '-';
  bar[kWidth] = '\0';
  char left[32] = "";
  if (rate > 0 && done < _total) {
    const long remaining = static_cast<long>((_total - done) / rate + 0.5);
    std::snprintf(left, sizeof left, ", %ld:%02ld left", remaining / 60, remaining % 60);
  }
  // The carriage return goes back to the start of the line, and \x1b[K erases what a longer
  // earlier line left behind.
  std::fprintf(stderr, "\r%-10s [%s] %d/%d %3d%% %.1f files/s%s\x1b[K", _stage.c_str(), bar, done, _total, percent,
               rate, left);
  std::fflush(stderr);
  _visible = true;
}

void ProgressBar::Finish() {
  if (!_visible) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  _visible = false;
}

bool ProgressBar::Update(int done, int total, const std::string&) {
  if (total != _total) Start("Extracting", total);
  Show(done);
  return true;
}

void ProgressBar::StartReading(int total) { Start("Reading", total); }

bool ProgressBar::Read(int done, int) {
  Show(done);
  return true;
}

}  // namespace vorbel_cli
