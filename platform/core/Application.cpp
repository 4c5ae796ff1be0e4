/*
 * Passes a quit request on to Engine, which only sets a flag.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace ts {

void Application::Quit() {
  Engine::RequestQuit();
}

}  // namespace ts
