#pragma once
// The panel shown while a scene loads: a picture drawn at random from its candidates, and a
// caption whose trailing dots count 0, 1, 2, 3, 0, ... every 0.8 s of game time. The first
// change (to no dots) comes 0.8 s after the panel is first shown; dots the caption was authored
// with go at that first change.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ts {

struct Sprite;
class UiImage;
class UiText;

class LoadingScreen : public Component {
  TS_COMPONENT(LoadingScreen)

 public:
  static constexpr float DOT_PERIOD = 0.8f;

  std::vector<const Sprite*> m_sprites;
  Ref<UiText> m_text;
  Ref<UiImage> m_image;
  int m_numDots = 0;

  void Start() override;
  Routine AppendDots();
  void Reflect(Fields& f) override;
};

}  // namespace ts
