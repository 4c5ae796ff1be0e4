/*
 * Holds the display state and passes fullscreen requests to the handler, remembering them even
 * when none is installed.
 */
#include "platform/render/DisplayMode.h"

namespace ts {

DisplayMode::Handler DisplayMode::handler_;
std::function<bool()> DisplayMode::query_;
DisplayMode::Handler DisplayMode::listener_;
bool DisplayMode::fullscreen_ = false;

void DisplayMode::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  if (handler_) handler_(fullscreen);
}

}  // namespace ts
