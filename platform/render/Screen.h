#pragma once
// The size of the drawing surface in pixels. The window sets it when it opens and on every
// resize; headless runs keep the reference resolution unless a test sets another size.
// Cost: relaxed atomic reads (the first scene may be built on another thread meanwhile).
#include <atomic>

namespace ts {

class Screen {
 public:
  // The resolution the UI layout and scripted input are authored for.
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  static int Width() { return width_.load(std::memory_order_relaxed); }
  static int Height() { return height_.load(std::memory_order_relaxed); }
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
  // Sizes below one pixel are raised to one, so the aspect ratio is always defined.
  static void SetSize(int width, int height);
  static void ResetToReference() { SetSize(kReferenceWidth, kReferenceHeight); }

 private:
  // Atomic because the window sets them while the first scene is built on another thread.
  static std::atomic<int> width_;
  static std::atomic<int> height_;
};

}  // namespace ts
