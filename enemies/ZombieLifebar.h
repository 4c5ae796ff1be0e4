#pragma once
// A zombie's life bar: one segment per health point across local x from -0.5 to 0.5, losing the
// leftmost segment per whole point of damage, blue when healthy, yellow when wounded and red when
// nearly dead. The segments are the bar object's children, in creation order (segment i sits in
// slot i from the right, so the last child is the leftmost one).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class ZombieLifebar : public Component {
  TS_COMPONENT(ZombieLifebar)

 public:
  static constexpr float SEGMENT_GAP = 0.03f;
  static constexpr Color HEALTHY_COLOR{0, 0, 1, 1};
  static constexpr Color WOUNDED_COLOR{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  static constexpr Color DYING_COLOR{1, 0, 0, 1};

  // One segment: an object with a mesh renderer, one unit wide along its local x axis.
  Ref<GameObject> m_lifebarSegmentPrefab;
  // Keeps the bar unrotated in the world while its zombie turns, so it stays square to the game
  // camera (which never rotates).
  bool fixedWorldRotation = false;

  // Builds one segment per whole health point.
  void Init(float hp);
  // Removes the leftmost remaining segment at once; nothing when none is left.
  void RemoveSegment();
  // Colours every segment by the fraction of health left.
  void SetSegmentsColor(float health_ratio);

  int SegmentCount() const;
  // Blue above 0.7, yellow above 0.3, red at 0.3 and below.
  static Color ColorFor(float health_ratio);

  void LateUpdate() override;
  void Reflect(Fields& f) override;
};

}  // namespace ts
