/*
 * Turns a text script into a sorted list of input events and plays it back against the real-time
 * clock. Load reads a file within the size limits and hands its text to Parse, which fills events_
 * and resets the playback state. BeginFrame then moves the cursor next_ through events_, passing
 * what is due to Input or to the host's callbacks. Times are relative to a segment, which starts
 * when the wait before it ends, so playback relies on the sort at the end of Parse.
 */
#include "platform/input/InputTimeline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace ts {

namespace {
// The whole word must be consumed and the result finite: "1.5" and "1e3" pass, while "1.5s", "inf"
// and "1e999" fail. `out` may be overwritten even when this returns false.
bool ParseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

// Playback state is reset first, so one object can take a new script. Every failure leaves events_
// empty, so a half-read script never plays and Finished() is true at once.
bool InputTimeline::Parse(const std::string& text, std::string& error) {
  events_.clear();
  next_ = 0;
  segmentStart_ = 0;
  int segment = 0;
  holds_ = {};
  uiPressesMissed_ = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Dropped before the length check, so a line ending in CRLF may still hold the full
    // kMaxLineBytes.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineBytes) {
      error = "line " + std::to_string(number) + " is longer than " +
              std::to_string(kMaxLineBytes) + " bytes";
      events_.clear();
      return false;
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // Skipped lines still count in `number`, so errors match the line numbers of an editor.
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      // The line is echoed with its control bytes escaped, so it cannot act on the terminal.
      error = "line " + std::to_string(number) + ": " + why + ": \"" + PrintableText::Escape(line) +
              "\"";
      events_.clear();
      return false;
    };
    Event e{};
    // Copied before a wait raises `segment`, so a wait belongs to the segment it ends. After "2
    // wait panel Shop", the line "0.5 press 10 20" is in segment 1 and comes due half a second
    // after the wait ends.
    e.segment = segment;
    if (!ParseNumber(w[0], e.time) || e.time < 0)
      return fail("the time must be a number of seconds >= 0");
    if (w.size() < 2) return fail("missing event (press, key, hold, shot or wait)");
    // Tested ahead of the plain press branch, which would take "ui" for an X coordinate.
    if (w[1] == "press" && w.size() >= 3 && w[2] == "ui") {
      if (w.size() < 4) return fail("expected: T press ui PATH");
      e.kind = Event::Kind::PressUi;
      e.text = w[3];
      // Words are rejoined with single spaces, so a run of spaces or a tab inside a name becomes
      // one space.
      for (size_t k = 4; k < w.size(); ++k) e.text += " " + w[k];  // names may hold spaces
    } else if (w[1] == "wait") {
      if (w.size() < 4 || w[2] != "panel") return fail("expected: T wait panel NAME");
      e.kind = Event::Kind::WaitPanel;
      e.text = w[3];
      for (size_t k = 4; k < w.size(); ++k) e.text += " " + w[k];
      ++segment;  // the lines after it count from the moment the wait ends
    } else if (w[1] == "shot") {
      if (w.size() != 3) return fail("expected: T shot FILE");
      e.kind = Event::Kind::Shot;
      e.text = w[2];
    } else if (w[1] == "press") {
      if (w.size() >= 3 && w[2] == "world") {
        double x, y, z;
        if (w.size() != 6 || !ParseNumber(w[3], x) || !ParseNumber(w[4], y) ||
            !ParseNumber(w[5], z))
          return fail("expected: T press world X Y Z");
        e.kind = Event::Kind::PressWorld;
        e.point = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
      } else {
        double x, y;
        if (w.size() != 4 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y))
          return fail("expected: T press X Y");
        e.kind = Event::Kind::Press;
        e.point = {static_cast<float>(x), static_cast<float>(y), 0};
      }
    } else if (w[1] == "key") {
      if (w.size() != 3) return fail("expected: T key K");
      auto k = KeyCodeFromName(w[2]);
      // "none" is a name KeyCodeFromName knows, so None has to be refused separately from an
      // unknown name.
      if (!k || *k == KeyCode::None) return fail("unknown key \"" + w[2] + "\"");
      e.kind = Event::Kind::Key;
      e.key = *k;
    } else if (w[1] == "hold") {
      if (w.size() != 4) return fail("expected: T hold K D");
      auto k = KeyCodeFromName(w[2]);
      if (!k || *k == KeyCode::None) return fail("unknown key \"" + w[2] + "\"");
      double seconds;
      // Two finite numbers can still add up to infinity, and a release at that time would never
      // come due.
      if (!ParseNumber(w[3], seconds) || seconds <= 0 || !std::isfinite(e.time + seconds))
        return fail("the hold must last a number of seconds > 0");
      e.kind = Event::Kind::KeyHold;
      e.key = *k;
      // The copy keeps the key and the segment. "1 hold w 5" followed by "2 wait panel Shop"
      // therefore releases the key at 6 s, and only then is the wait looked at.
      Event release = e;
      release.kind = Event::Kind::KeyRelease;
      release.time = e.time + seconds;
      events_.push_back(release);
    } else {
      return fail("unknown event \"" + w[1] + "\" (press, key, hold, shot or wait)");
    }
    events_.push_back(e);
  }
  // Orders by segment, then puts the wait last, then goes by time; equal times keep the order in
  // which they were added. "3 press 5 5", "1 key a", "2 wait panel Shop" play as key, press, wait.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) {
                     // A wait ends its segment: it follows every line written before it.
                     const bool aw = a.kind == Event::Kind::WaitPanel;
                     const bool bw = b.kind == Event::Kind::WaitPanel;
                     if (a.segment != b.segment) return a.segment < b.segment;
                     if (aw != bw) return bw;
                     return a.time < b.time;
                   });
  return true;
}

bool InputTimeline::Load(const std::string& path, std::string& error) {
  // Read with bounds: the path may name a device or a pipe that never ends (/dev/zero).
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  // Opening a directory for reading can succeed, so it is caught here with a clearer message than
  // a failed read. If fstat itself fails, the read below decides.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    error = "is a directory, not a file of input events";
    return false;
  }
  std::string text;
  // Kept across reads, because a line can span two buffers.
  size_t lineStart = 0;
  int lines = 1;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The message is built before close, which may change errno.
      error = std::string("cannot be read (") + std::strerror(errno) + ")";
      close(fd);
      return false;
    }
    if (got == 0) break;
    const size_t before = text.size();
    text.append(buffer, static_cast<size_t>(got));
    // Only the new bytes are scanned, which keeps the whole read linear.
    for (size_t i = before; i < text.size(); ++i)
      if (text[i] == '\n') {
        lineStart = i + 1;
        ++lines;
      }
    // Measures just the unfinished last line, to stop early on endless input without newlines;
    // Parse checks the finished ones.
    if (text.size() - lineStart > kMaxLineBytes + 1) {  // + 1: a line may end in "\r"
      close(fd);
      error = "line " + std::to_string(lines) + " is longer than " + std::to_string(kMaxLineBytes) +
              " bytes";
      return false;
    }
    if (text.size() > kMaxFileBytes) {
      close(fd);
      error = "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
      return false;
    }
  }
  close(fd);
  return Parse(text, error);
}

// Feeds due events in order until one is not due, a wait is not ready or a press has been made.
// Events held back are fed late in a later frame, not dropped.
void InputTimeline::BeginFrame() {
  double now = Time::RealtimeSinceStartup();
  while (next_ < events_.size()) {
    const Event& due = events_[next_];
    // Times count from the end of the last wait (from the start before the first one).
    if (segmentStart_ + due.time > now + 1e-9) break;
    if (due.kind == Event::Kind::WaitPanel) {
      if (!panelReady || !panelReady(due.text)) break;  // asked again next frame
      // The new origin is this frame's time, not the time written on the wait. An event at time 0
      // after it can still be fed in this same frame.
      segmentStart_ = now;
      ++next_;
      continue;
    }
    // The cursor moves on before the event is handled, so a skipped or missed press is not
    // retried. `e` refers into events_, so a callback must not call Parse on this timeline.
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Event::Kind::Press: {
        Vec2 p{e.point.x, e.point.y};
        Input::Tap(toScreen ? toScreen(p) : p);
        break;
      }
      case Event::Kind::PressWorld: {
        std::optional<Vec2> p = worldToScreen ? worldToScreen(e.point) : std::nullopt;
        if (p)
          Input::Tap(*p);
        else
          Log::Warning("input timeline: world point is not on screen, press skipped");
        break;
      }
      case Event::Kind::Key:
        Input::PressKey(e.key);
        break;
      case Event::Kind::KeyHold:
        // With holds of one key from 1 to 3 s and from 2 to 4 s the count runs 1, 2, 1, 0: the key
        // goes down at 1 and up at 4.
        if (holds_[static_cast<size_t>(e.key)]++ == 0) Input::KeyDown(e.key);
        break;
      case Event::Kind::KeyRelease:
        if (--holds_[static_cast<size_t>(e.key)] == 0) Input::KeyUp(e.key);
        break;
      case Event::Kind::PressUi: {
        // Logged as it stands when uiPoint is unset; otherwise uiPoint can replace it with its own
        // reason.
        std::string why = "cannot be looked up";
        std::optional<Vec2> p = uiPoint ? uiPoint(e.text, why) : std::nullopt;
        if (p) {
          Input::Tap(*p);
        } else {
          ++uiPressesMissed_;
          Log::Warning("input timeline: press ui " + e.text + " missed: the widget " + why);
        }
        break;
      }
      // Waits are dealt with before the switch and do not get here; the case keeps the switch
      // complete.
      case Event::Kind::WaitPanel:
        break;
      case Event::Kind::Shot:
        if (shot)
          shot(e.text);
        else
          Log::Warning("input timeline: shot " + e.text + " skipped: only a window draws frames");
        break;
    }
    // One press per frame: a second event due now waits for the next frame.
    if (e.kind == Event::Kind::Press || e.kind == Event::Kind::PressWorld ||
        (e.kind == Event::Kind::PressUi && Input::GetMouseButtonDown(0)))
      break;
  }
}

}  // namespace ts
