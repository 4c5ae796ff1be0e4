/*
 * Sends each line through Write, which passes it to the current Capture or, without one, to
 * standard error if its level is high enough. Captures nest: each remembers its predecessor and
 * restores it on ending, so they must end in reverse order of creation. Only the innermost one
 * receives lines.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace ts {

Log::Capture* Log::capture_ = nullptr;
LogLevel Log::minimum_ = LogLevel::Info;

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetMinimumLevel(LogLevel level) { minimum_ = level; }

void Log::Write(LogLevel level, std::string_view text) {
  // Worker threads log too (the first scene is built beside the window's opening).
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  if (capture_) {
    capture_->lines_.push_back({level, std::string(text)});
    return;
  }
  if (level < minimum_) return;
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  // The length is passed as the precision because a string_view need not end in a zero byte.
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

Log::Capture::Capture() : previous_(capture_) { capture_ = this; }
Log::Capture::~Capture() { capture_ = previous_; }

// Matches any part of a line, but the level must be equal, not merely as high.
bool Log::Capture::Contains(std::string_view text, LogLevel level) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

bool Log::Capture::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace ts
