#include "platform/render/Screen.h"

namespace ts {

int Screen::width_ = Screen::kReferenceWidth;
int Screen::height_ = Screen::kReferenceHeight;

void Screen::SetSize(int width, int height) {
  width_ = width < 1 ? 1 : width;
  height_ = height < 1 ? 1 : height;
}

}  // namespace ts
