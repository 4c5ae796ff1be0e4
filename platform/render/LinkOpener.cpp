/*
 * Passes a link to the installed handler if there is one, otherwise to SDL, and returns false when
 * SDL's video is not running or SDL reports an error.
 */
#include "platform/render/LinkOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace ts {

LinkOpener::Handler LinkOpener::handler_;

bool LinkOpener::Open(const std::string& url) {
  if (handler_) return handler_(url);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Info("Not opening " + url + " without a window");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void LinkOpener::SetHandler(Handler handler) {
  handler_ = std::move(handler);
}

}  // namespace ts
