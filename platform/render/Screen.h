#pragma once
// The size of the drawing surface in pixels. The window sets it when it opens and on every
// resize; headless runs keep the reference resolution unless a test sets another size.
namespace ts {

class Screen {
 public:
  // The resolution the UI layout and scripted input are authored for.
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  static int Width() { return width_; }
  static int Height() { return height_; }
  static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Sizes below one pixel are raised to one, so the aspect ratio is always defined.
  static void SetSize(int width, int height);
  static void ResetToReference() { SetSize(kReferenceWidth, kReferenceHeight); }

 private:
  static int width_;
  static int height_;
};

}  // namespace ts
