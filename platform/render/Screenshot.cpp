/*
 * Queues screenshot paths until Renderer::EndFrame() takes them.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace ts {

std::vector<std::string> Screenshot::pending_;

void Screenshot::Request(std::string path) {
  if (path.empty()) {
    Log::Warning("Screenshot: no file name given; nothing written");
    return;
  }
  // A headless renderer passes this check; its requests are turned down in EndFrame().
  if (!Renderer::Current()) {
    Log::Warning("Screenshot: no renderer is running; " + path + " not written");
    return;
  }
  pending_.push_back(std::move(path));
}

std::vector<std::string> Screenshot::TakePending() {
  std::vector<std::string> out;
  // The swap leaves the queue empty, so each path is handed out once.
  out.swap(pending_);
  return out;
}

}  // namespace ts
