#pragma once
// Switching the game between a window and the full screen from game code. The window installs
// the handler while it is open; without one (a headless run) a request is only remembered.
#include <functional>

namespace ts {

class DisplayMode {
 public:
  using Handler = std::function<void(bool fullscreen)>;

  static void SetFullscreen(bool fullscreen);
  // The window's mode when one is open (F11 switches it too), else what was last asked for.
  static bool Fullscreen() { return query_ ? query_() : fullscreen_; }
  // Both empty: no window.
  static void SetHandlers(Handler set, std::function<bool()> query) {
    handler_ = std::move(set);
    query_ = std::move(query);
  }
  // The window switched itself (the F11 key): the listener hears the new mode, so the game can
  // keep the player's choice. Empty: nobody listens.
  static void Switched(bool fullscreen) {
    if (listener_) listener_(fullscreen);
  }
  static void SetSwitchedListener(Handler listener) { listener_ = std::move(listener); }

 private:
  static Handler handler_;
  static std::function<bool()> query_;
  static Handler listener_;
  static bool fullscreen_;
};

}  // namespace ts
