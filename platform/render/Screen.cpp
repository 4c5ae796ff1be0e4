/*
 * Starts the size at 1280 × 720 and clamps each side separately: 0 × 600 becomes 1 × 600.
 */
#include "platform/render/Screen.h"

namespace ts {

std::atomic<int> Screen::width_{Screen::kReferenceWidth};
std::atomic<int> Screen::height_{Screen::kReferenceHeight};

void Screen::SetSize(int width, int height) {
  width_.store(width < 1 ? 1 : width, std::memory_order_relaxed);
  height_.store(height < 1 ? 1 : height, std::memory_order_relaxed);
}

}  // namespace ts
