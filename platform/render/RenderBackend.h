#pragma once
// What draws a collected frame. The GL backend lives in platform/render/gl/; a headless run has
// no backend at all.
#include <cstdint>
#include <vector>

#include "platform/render/DrawStates.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace ts {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws `frame` to the back buffer and counts what it submitted.
  virtual void Draw(const RenderFrame& frame, RenderStats& stats) = 0;
  // The back buffer as RGBA rows from the top; false when it cannot be read.
  virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
  // Prepares, for about `budgetMs` (at least one step), what the frames have not drawn with
  // yet, so that drawing it later costs no more than any other frame; true once all is ready.
  virtual bool PrewarmSome(double budgetMs) {
    (void)budgetMs;
    return true;
  }
  // Adds what `states` can draw to what PrewarmSome prepares; what is prepared stays prepared.
  virtual void Prepare(const DrawStates& states) { (void)states; }
  // Drawing states frames met while nothing was left to prepare, each once: states the surveys
  // did not foresee (each cost its frame a compile on a software rasterizer).
  virtual int UnpreparedStatesMet() const { return 0; }
};

}  // namespace ts
