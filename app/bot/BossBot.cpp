#include "app/bot/BossBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "combat/Hero.h"
#include "enemies/Boss.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"

namespace ts {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// The boss is remembered where it was last seen for this long (real seconds).
constexpr double kRememberBoss = 4.0;
// Spots this close to the edge of the yard are corners to be trapped in.
constexpr float kEdge = 17.0f;
// How far the hero must be from his spot to count as still walking there.
constexpr float kArrived = 1.2f;
// After a walking tap the hero is let walk this long before danger may change his mind.
constexpr double kCommit = 0.75;

float PathLength(Vec3 from, Vec3 to) {
  NavMeshPath path;
  if (!Navigation::CalculatePath(from, to, path) || path.corners.empty()) return kInf;
  float length = path.Length();
  if (path.status == NavMeshPathStatus::Partial) length += Distance(path.corners.back(), to) * 3;
  return length;
}

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab{b.x - a.x, 0, b.z - a.z};
  const Vec3 ap{p.x - a.x, 0, p.z - a.z};
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

bool IsTomb(const GameObject* g) {
  return g && g->CompareTag("Spawner");
}

// Whether a sight line from `from` at hip height meets an enemy's body at `at`.
bool ClearShot(Vec3 from, Vec3 at) {
  const Vec3 eye = from + Vec3::Up() * 0.5f;
  const Vec3 aim = at + Vec3::Up() * Hero::AIM_HEIGHT;
  RaycastHit hit;
  return Physics::Raycast(eye, aim - eye, hit, Hero::RAY_LENGTH, Hero::SightMask()) &&
         hit.gameObject && hit.gameObject->CompareTag("Enemy");
}

// How many of eight directions around `p` meet a wall within `reach`: some is cover, all round
// is a trap.
int WallsAround(Vec3 p, float reach) {
  int n = 0;
  const Vec3 eye = p + Vec3::Up();
  for (int i = 0; i < 8; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 4;
    RaycastHit hit;
    if (Physics::Raycast(eye, {std::cos(a), 0, std::sin(a)}, hit, reach, Hero::SightMask()) &&
        hit.gameObject && hit.gameObject->CompareTag("Wall"))
      ++n;
  }
  return n;
}

}  // namespace

void BossBot::Reset() {
  *this = BossBot(settings_);
}

void BossBot::See(const BotView& view, double now) {
  GameManager& gm = *view.gm;
  Boss* boss = gm.m_boss.get();
  boss_ = boss && !boss->m_dead && boss->gameObject()->ActiveInHierarchy() ? boss->gameObject()
                                                                           : nullptr;
  minions_.clear();
  for (const BotView::Thing& z : view.zombies) {
    if (z.object == boss_) {
      bossSeen_ = z.position;
      bossSeenAt_ = now;
      continue;
    }
    BotView::Thing m = z;
    if (m.distance < 16)
      m.distance = std::max(m.distance, PathLength(view.heroPosition, z.position));
    minions_.push_back(m);
  }
  if (!boss_ || now - bossSeenAt_ > kRememberBoss) bossSeen_.reset();
}

float BossBot::ThreatDistance(const BotView&) const {
  float nearest = kInf;
  for (const BotView::Thing& m : minions_) nearest = std::min(nearest, m.distance);
  return nearest;
}

void BossBot::Decide(BotView& view, double now, const std::function<void(Vec2)>& tap) {
  See(view, now);
  const Vec3 hero = view.heroPosition;
  if (!view.gm->m_levelStarted) {
    tap({Screen::Width() * 0.5f, Screen::Height() * 0.5f});  // any press starts the fight
    return;
  }
  auto moveTo = [&](const Spot& s) {
    tap(s.tap);
    spot_ = s.position;
    spotSince_ = now;
  };

  // Too close to a minion or to the boss: move off at once (once the last walk has got going).
  const float bossDistance = bossSeen_ ? Distance(hero, *bossSeen_) : kInf;
  const bool danger =
      ThreatDistance(view) < settings_.dangerDistance || bossDistance < settings_.bossDanger;
  if (danger && now - spotSince_ > kCommit) {
    if (std::optional<Spot> s = BestSpot(view)) {
      moveTo(*s);
      return;
    }
  }
  if (ChooseTarget(view, tap)) return;

  GameObject* target = view.CurrentTarget();
  if (target && view.HeroCanSee(*target)) sightSince_ = now;
  const bool arrived = !spot_ || Distance(hero, *spot_) < kArrived;
  const bool blind = now - sightSince_ > settings_.blindTime;
  // Keep moving between covered spots; sooner when nothing can be shot from here.
  if ((arrived && now - spotSince_ > settings_.spotTime) || (blind && now - spotSince_ > 1.0)) {
    if (std::optional<Spot> s = BestSpot(view)) moveTo(*s);
  }
}

bool BossBot::ChooseTarget(BotView& view, const std::function<void(Vec2)>& tap) {
  GameObject* current = view.CurrentTarget();
  const bool currentOk = current && view.HeroCanSee(*current);
  // Priorities: 0 a close minion, 1 a close tomb, 2 the boss, 3 any minion, 4 any tomb.
  auto priority = [&](const GameObject* g, float distance) {
    if (g == boss_) return 2;
    if (IsTomb(g)) return distance < settings_.tombFirstDistance ? 1 : 4;
    return distance < settings_.minionFirstDistance ? 0 : 3;
  };
  const BotView::Thing* best = nullptr;
  int bestPriority = 99;
  auto consider = [&](const BotView::Thing& t) {
    if (!t.inSight) return;
    const int p = priority(t.object, t.distance);
    if (p < bestPriority || (p == bestPriority && best && t.distance < best->distance)) {
      best = &t;
      bestPriority = p;
    }
  };
  for (const BotView::Thing& m : minions_) consider(m);
  for (const BotView::Thing& t : view.tombs) consider(t);
  for (const BotView::Thing& z : view.zombies)
    if (z.object == boss_) consider(z);
  if (!best || best->object == current) return false;
  if (currentOk) {
    // Keep shooting what is aimed at unless something more urgent turns up.
    float currentDistance = Distance(view.heroPosition, current->transform().Position());
    for (const BotView::Thing& m : minions_)
      if (m.object == current) currentDistance = m.distance;
    if (priority(current, currentDistance) <= bestPriority) return false;
  }
  std::optional<Vec2> at = view.TargetTap(*best->object);
  if (!at) return false;
  tap(*at);
  return true;
}

std::optional<BossBot::Spot> BossBot::BestSpot(const BotView& view) const {
  const Vec3 from = view.heroPosition;
  std::vector<Vec3> tombs;
  for (const BotView::Thing& t : view.tombs) tombs.push_back(t.position);
  std::optional<Spot> best;
  constexpr int kDirections = 16;
  for (float radius : {3.0f, 5.0f, 7.5f, 10.0f}) {
    for (int i = 0; i < kDirections; ++i) {
      const float a = 2 * std::numbers::pi_v<float> *
                      (static_cast<float>(i) + 0.5f * (radius > 4)) / kDirections;
      NavMeshHit hit;
      if (!Navigation::SamplePosition(from + Vec3{std::cos(a) * radius, 0, std::sin(a) * radius},
                                      hit, 1.0f))
        continue;
      const Vec3 p = hit.position;
      NavMeshPath path;
      if (!Navigation::CalculatePath(from, p, path) || path.status != NavMeshPathStatus::Complete ||
          path.corners.size() < 2)
        continue;
      const float length = path.Length();
      if (length < 2.0f || length > radius * 1.6f + 1) continue;

      float score = -length * 0.2f;
      // Away from the minions, on a way that does not run through them.
      for (const BotView::Thing& m : minions_) {
        if (m.distance > 16) continue;
        const float end = Distance(p, m.position);
        float clearance = kInf;
        for (size_t k = 1; k < path.corners.size(); ++k)
          clearance = std::min(clearance,
                               DistanceToSegment(m.position, path.corners[k - 1], path.corners[k]));
        score += std::min(end, 9.0f) * 0.8f + std::min(clearance, 3.0f);
        if (clearance < 1.6f) score -= 15;
      }
      // At a good range from the boss, with a clear shot at it, and not through it.
      if (bossSeen_) {
        const Vec3 b = *bossSeen_;
        const float d = Distance(p, b);
        score -= std::fabs(d - settings_.bestBossRange) * 0.8f;
        if (d < settings_.bossDanger) score -= 12;
        for (size_t k = 1; k < path.corners.size(); ++k)
          if (DistanceToSegment(b, path.corners[k - 1], path.corners[k]) < 3.0f) score -= 8;
        if (ClearShot(p, b)) score += 5;
      }
      // Cover close by, but not a corner.
      const int walls = WallsAround(p, 3.0f);
      score += walls >= 1 && walls <= 3 ? 2.0f : walls > 4 ? -3.0f : 0.0f;
      if (std::fabs(p.x) > kEdge || std::fabs(p.z) > kEdge) score -= 4;
      for (Vec3 t : tombs)
        if (Distance(t, p) < 4.5f) score -= 6;              // zombies rise there
      if (spot_ && Distance(p, *spot_) < 2.0f) score -= 3;  // a new spot, not the same one
      if (best && score <= best->score) continue;
      std::optional<Vec2> tapAt = view.FloorTap(p);
      if (!tapAt) continue;
      best = Spot{p, *tapAt, score};
    }
  }
  return best;
}

}  // namespace ts
