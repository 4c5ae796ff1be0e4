#include "app/bot/BotView.h"

#include "combat/Hero.h"
#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiHit.h"

namespace ts {

namespace {

// The rays the hero casts (press: through the hero and the enemies' bodies to their tap
// targets; sight: through the hero and the tap targets to the bodies), so that the bot's idea
// of a tap or a clear view is the game's.
constexpr float kRayLength = Hero::RAY_LENGTH;

bool IsEnemyOrTomb(const GameObject* g) {
  return g && (g->CompareTag("Enemy") || g->CompareTag("Spawner"));
}

// Screen edges where HUD widgets sit: taps there could land on a control.
constexpr float kScreenMargin = 24;
// A floor tap counts when the press ray meets the floor this close to the point meant.
constexpr float kFloorTolerance = 0.9f;
constexpr float kFloorMaxHeight = 0.6f;

Vec3 BoundsCenter(const Collider& c) {
  Vec3 lo, hi;
  c.WorldBounds(lo, hi);
  return (lo + hi) * 0.5f;
}

}  // namespace

bool BotView::Capture() {
  zombies.clear();
  tombs.clear();
  gm = SceneManager::FindObjectOfType<GameManager>();
  lm = SceneManager::FindObjectOfType<LevelManager>();
  hero = gm ? gm->m_hero.get() : nullptr;
  camera = Camera::Main();
  if (!gm || !lm || !hero || !camera) return false;
  heroPosition = hero->transform().Position();

  auto add = [this](std::vector<Thing>& list, GameObject* g) {
    Thing t;
    t.object = g;
    t.position = g->transform().Position();
    t.distance = Distance(t.position, heroPosition);
    t.onScreen = OnScreen(t.position + Vec3::Up(), kScreenMargin);
    if (!t.onScreen) return;  // the player sees only what the screen shows
    t.inSight = HeroCanSee(*g);
    list.push_back(t);
  };
  for (Enemy* e : SceneManager::FindObjectsOfType<Enemy>())
    if (!e->m_dead) add(zombies, e->gameObject());
  for (Spawner* s : SceneManager::FindObjectsOfType<Spawner>())
    if (s->m_health > 0) add(tombs, s->gameObject());
  return true;
}

std::optional<Vec2> BotView::ScreenPoint(Vec3 world, float marginPx) const {
  if (!camera) return std::nullopt;
  const Vec3 p = camera->WorldToScreenPoint(world);
  if (p.z <= camera->nearClipPlane) return std::nullopt;
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  if (p.x < marginPx || p.x > w - marginPx || p.y < marginPx || p.y > h - marginPx)
    return std::nullopt;
  return Vec2{p.x, p.y};
}

bool BotView::OnScreen(Vec3 world, float marginPx) const {
  return ScreenPoint(world, marginPx).has_value();
}

std::optional<Vec2> BotView::FloorTap(Vec3 world) const {
  std::optional<Vec2> screen = ScreenPoint(world, kScreenMargin);
  // A HUD control there would take the press instead of the floor.
  if (!screen || UiHit::IsPointerOverUi(*screen)) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(*screen);
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, Hero::PressMask()))
    return std::nullopt;
  // A press on a tap target or a tomb would pick it instead of walking.
  if (hit.gameObject->CompareTag("EnemyTap") || hit.gameObject->CompareTag("Spawner"))
    return std::nullopt;
  const float dx = hit.point.x - world.x, dz = hit.point.z - world.z;
  if (dx * dx + dz * dz > kFloorTolerance * kFloorTolerance) return std::nullopt;
  if (hit.point.y > world.y + kFloorMaxHeight) return std::nullopt;
  return screen;
}

GameObject* BotView::TapObject(const GameObject& g) {
  if (g.CompareTag("Spawner")) return const_cast<GameObject*>(&g);
  // A zombie's tap target is a direct child tagged "EnemyTap".
  const int n = g.transform().ChildCount();
  for (int i = 0; i < n; ++i) {
    GameObject* child = g.GetChild(i);
    if (child && child->CompareTag("EnemyTap") && child->ActiveInHierarchy()) return child;
  }
  return nullptr;
}

std::optional<Vec2> BotView::TargetTap(const GameObject& g) const {
  GameObject* tap = TapObject(g);
  const Collider* collider = tap ? tap->GetComponent<Collider>() : nullptr;
  if (!collider || !collider->IsActiveAndEnabled()) return std::nullopt;
  const Vec3 center = BoundsCenter(*collider);
  // The middle of the shape first, then a little higher and lower (over a wall's edge).
  for (float dy : {0.0f, 0.4f, -0.3f, 0.8f}) {
    std::optional<Vec2> screen = ScreenPoint(center + Vec3{0, dy, 0}, kScreenMargin);
    if (!screen || UiHit::IsPointerOverUi(*screen)) continue;
    const Ray ray = camera->ScreenPointToRay(*screen);
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, Hero::PressMask()) &&
        hit.gameObject == tap)
      return screen;
  }
  return std::nullopt;
}

bool BotView::HeroCanSee(const GameObject& g) const {
  const Vec3 aim = g.transform().Position() + Vec3::Up() * Hero::AIM_HEIGHT;
  RaycastHit hit;
  return Physics::Raycast(heroPosition, aim - heroPosition, hit, kRayLength, Hero::SightMask()) &&
         IsEnemyOrTomb(hit.gameObject);
}

bool BotView::PowerupsWaiting() const {
  const CanvasManager* canvas = SceneManager::FindObjectOfType<CanvasManager>();
  if (!canvas) return false;
  for (const Ref<PowerupElement>& e : canvas->m_powerupElements)
    if (const UiImage* bar = e ? e->m_useTimeBar.get() : nullptr; bar && bar->fillAmount > 0)
      return true;
  return false;
}

GameObject* BotView::CurrentTarget() const {
  return hero ? hero->targetedEnemy.get() : nullptr;
}

}  // namespace ts
