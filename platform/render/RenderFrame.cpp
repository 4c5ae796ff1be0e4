/*
 * Resets a frame for reuse: flags and lists are cleared, while size, matrices and colours keep
 * their previous values.
 */
#include "platform/render/RenderFrame.h"

namespace ts {

void RenderFrame::Clear() {
  hasCamera = hasLight = shadows = postProcess = false;
  instances.clear();
  parts.clear();
  opaqueBatches.clear();
  shadowBatches.clear();
  transparentBatches.clear();
  particleVertices.clear();
  particleDraws.clear();
  transparent.clear();
  overlay.clear();
}

}  // namespace ts
