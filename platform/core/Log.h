#pragma once
// The diagnostic log: info, warning and error lines to standard error. Tests capture lines with
// Log::Capture, which also silences the output while it is active. Lines are written as given
// (text from outside should go through PrintableText first). Not for per-frame use: each line is
// a write to standard error. Any thread may write (one line at a time); a Capture is made, read
// and ended on the main thread.
#include <string>
#include <string_view>
#include <vector>

namespace ts {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // Lowest level printed to standard error (captured lines are kept at every level).
  static void SetMinimumLevel(LogLevel level);

  // While a Capture lives, every line is also appended to its list and nothing is printed.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;

   private:
    friend class Log;
    std::vector<LogLine> lines_;
    Capture* previous_;
  };

 private:
  static Capture* capture_;
  static LogLevel minimum_;
};

}  // namespace ts
