#include "enemies/ZombieLifebar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {
// Thinnest segment drawn: with very many segments the gaps would otherwise leave none (or a
// mirrored one) to see.
constexpr float kMinSegmentWidth = 0.005f;
// More segments than this would not be visible as segments at all.
constexpr float kMaxSegments = 1000.0f;
}  // namespace

void ZombieLifebar::Init(float hp) {
  const GameObject* segment = m_lifebarSegmentPrefab.get();
  if (!segment || !(hp >= 1)) return;
  hp = std::min(hp, kMaxSegments);
  const int n = static_cast<int>(hp);
  const float width = std::max(1.0f / hp - SEGMENT_GAP, kMinSegmentWidth);
  for (int i = 0; i < n; ++i) {
    GameObject* copy = GameObject::Instantiate(segment, &transform());
    copy->transform().SetLocalScale({width, 1, 1});
    copy->transform().SetLocalPosition({0.5f - 0.5f / hp - static_cast<float>(i) / hp, 0, 0});
  }
}

void ZombieLifebar::RemoveSegment() {
  const int n = transform().ChildCount();
  if (n == 0) return;
  GameObject* last = transform().GetChild(n - 1)->gameObject();
  // Off the bar at once, so that the next call in the same frame takes the next segment.
  last->SetActive(false);
  last->transform().SetParent(nullptr);
  GameObject::Destroy(last);
}

void ZombieLifebar::SetSegmentsColor(float health_ratio) {
  const Color c = ColorFor(health_ratio);
  for (Transform* child : transform().Children())
    for (MeshRenderer* r : child->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
      r->SetColor(c);
}

int ZombieLifebar::SegmentCount() const {
  return transform().ChildCount();
}

Color ZombieLifebar::ColorFor(float health_ratio) {
  if (health_ratio > 0.7f) return HEALTHY_COLOR;
  if (health_ratio > 0.3f) return WOUNDED_COLOR;
  return DYING_COLOR;
}

void ZombieLifebar::LateUpdate() {
  // Only when the zombie has turned (a quaternion near identity has |w| close to 1).
  if (fixedWorldRotation && std::abs(transform().Rotation().w) < 0.99999f)
    transform().SetRotation(Quat::Identity());
}

void ZombieLifebar::Reflect(Fields& f) {
  f("m_lifebarSegmentPrefab", m_lifebarSegmentPrefab);
  f("fixedWorldRotation", fixedWorldRotation);
}

}  // namespace ts
