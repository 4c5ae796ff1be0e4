#pragma once
// A scripted timeline of input, one event per line:
//   T press X Y          primary press at real time T s at screen point X,Y (reference pixels)
//   T press world X Y Z  primary press where the world point projects through the main camera
//   T key K              a key goes down (and up the next frame)
//   T hold K D           a key goes down and stays down for D seconds (D > 0)
//   T press ui PATH      primary press at the centre of the widget at object path PATH under a
//                        canvas ("HUD/Medkit"); a missing, hidden or non-interactive widget logs
//                        one warning and counts as a missed press
//   T shot FILE          a PNG of that frame (windowed runs)
//   T wait panel NAME    from time T on, once the lines written before it have been fed,
//                        waits until the panel NAME is open and its buttons can be pressed;
//                        the times of the lines after it count from that moment (waits may
//                        follow each other)
// Blank lines and lines starting with '#' are skipped. Parse errors name the line.
//
// The host's header. Units: times in seconds of real time; X Y in pixels of the 1280 × 720
// reference resolution (toScreen maps them to the window). Limits: kMaxLineBytes per line,
// kMaxFileBytes per file. Cost: Parse is linear in the text; each frame feeds only the events
// that came due (one compare when none did; a pending wait asks panelReady once a frame).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace ts {

class InputTimeline : public EngineService {
 public:
  struct Event {
    // A hold is two events: KeyHold at its start, KeyRelease at its end.
    enum class Kind { Press, PressWorld, Key, KeyHold, KeyRelease, PressUi, Shot, WaitPanel } kind;
    double time;  ///< seconds of real time from the start of its segment
    Vec3 point;   ///< Press: reference pixels (x, y); PressWorld: a world point
    KeyCode key = KeyCode::None;
    std::string text;  // widget path for PressUi, file for Shot, panel for WaitPanel
    int segment = 0;   // waits before this line: its time counts from the last of them
  };

  // Longest line and largest file accepted (a timeline is a few events per second of play).
  static constexpr size_t kMaxLineBytes = 1024;
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  // Parses the text; on failure returns false and sets `error` ("line 3: ..."); the line is
  // quoted with its control bytes escaped.
  bool Parse(const std::string& text, std::string& error);
  // Reads and parses a file; a directory, an unreadable file, a file over kMaxFileBytes or a
  // line over kMaxLineBytes is refused with one message (which does not repeat the path).
  bool Load(const std::string& path, std::string& error);
  const std::vector<Event>& Events() const { return events_; }

  // Maps reference-resolution pixels to window pixels (default: identity).
  std::function<Vec2(Vec2)> toScreen;
  // Projects a world point to window pixels through the main camera (nullopt: not visible).
  std::function<std::optional<Vec2>(Vec3)> worldToScreen;
  // Window pixels of the widget at an object path, or nullopt with the reason in `why`.
  std::function<std::optional<Vec2>(const std::string& path, std::string& why)> uiPoint;
  // True when the panel NAME is open and its buttons can be pressed (unset: never).
  std::function<bool(const std::string& name)> panelReady;
  // Requests a PNG of the current frame (unset: shots are skipped with a warning).
  std::function<void(const std::string& file)> shot;

  // Scripted widget presses that found no widget to press, since the last Parse.
  static int UiPressesMissed() { return uiPressesMissed_; }

  // Feeds every event whose time has come (real time since start-up).
  void BeginFrame() override;
  bool Finished() const { return next_ >= events_.size(); }

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
  // Real time at which the last wait ended: the origin of the current segment's times.
  double segmentStart_ = 0;
  // Holds running per key: overlapping holds of one key release it when the last one ends.
  std::array<int, static_cast<size_t>(KeyCode::Count)> holds_{};
  static inline int uiPressesMissed_ = 0;
};

}  // namespace ts
