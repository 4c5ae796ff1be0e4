/*
 * Turns a copy of the zombie template into one kind from the table and keeps its life bar in step
 * with its health. Start lets the base class find the parts, then applies the table entry, and
 * only then sizes the bar. GetDamage and Die extend the base versions, which do the actual work on
 * health and death.
 */
#include "enemies/Zombie.h"

#include <string>

#include "enemies/ZombieLifebar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ts {

void Zombie::Start() {
  // Comes first because it fills in anim and navMeshAgent, which are used below.
  Enemy::Start();
  const ZombiesConfig* table = zombiesConfig.get();
  const int count = table ? static_cast<int>(table->zombiesConfig.size()) : 0;
  if (zombieConfigIndex < 0 || zombieConfigIndex >= count) {
    // The template keeps its own settings rather than reading outside the table.
    Log::Error("zombie kind " + std::to_string(zombieConfigIndex) +
               " is not in the zombie table (" + std::to_string(count) + " kinds)");
  } else {
    const ZombieConfig& kind = table->zombiesConfig[static_cast<size_t>(zombieConfigIndex)];
    ShowModel(kind.meshIndex);
    transform().SetLocalScale({kind.size, kind.size, kind.size});
    min_levelAppearance = kind.minLevelAppearance;
    m_health = static_cast<float>(kind.health);
    m_loot = kind.loot;
    if (NavMeshAgent* agent = navMeshAgent.get()) {
      agent->speed = kind.speed;
      agent->angularSpeed = kind.angularSpeed;
      agent->acceleration = kind.acceleration;
    }
  }
  // The base set-up ran before the table's health was copied in, so the maximum is taken again;
  // otherwise the health ratio would be measured against the template's value.
  m_max_health = m_health;
  if (ZombieLifebar* bar = m_lifeBar.get()) {
    bar->Init(m_health);
    bar->SetSegmentsColor(GetCurrentHealthRatio());
  }
}

void Zombie::ShowModel(int meshIndex) {
  GameObject* container = gameObject()->GetChild(0);
  if (!container) return;
  const int n = container->transform().ChildCount();
  // Every variant is hidden before one is shown, so an index with no child leaves none of them
  // visible.
  for (int i = 1; i < n; ++i) container->GetChild(i)->SetActive(false);
  if (GameObject* variant = container->GetChild(meshIndex)) {
    variant->SetActive(true);
  } else {
    Log::Error("zombie model variant " + std::to_string(meshIndex) + " does not exist (" +
               std::to_string(n) + " children)");
  }
  // The animator poses the limbs of the variant now shown.
  if (Animator* a = anim.get()) a->Rebind();
}

void Zombie::GetDamage(float damage) {
  if (m_dead) return;  // a dead body ignores the hit entirely
  Enemy::GetDamage(damage);
  if (ZombieLifebar* bar = m_lifeBar.get()) {
    // One segment per whole point of damage, and never more than the bar still has.
    const int left = bar->SegmentCount();
    // With 4 segments left, damage 2.7 removes 2 and damage 100 removes 4. Comparing as floats
    // first also keeps a huge damage value out of the int conversion.
    const int segments = damage >= static_cast<float>(left) ? left : static_cast<int>(damage);
    for (int i = 0; i < segments; ++i) bar->RemoveSegment();
    bar->SetSegmentsColor(GetCurrentHealthRatio());
  }
}

void Zombie::Die() {
  Enemy::Die();
  if (ZombieLifebar* bar = m_lifeBar.get()) bar->gameObject()->SetActive(false);
}

void Zombie::Reflect(Fields& f) {
  Enemy::Reflect(f);
  f("zombiesConfig", zombiesConfig);
  f("zombieConfigIndex", zombieConfigIndex);
  f("m_lifeBar", m_lifeBar);
}

}  // namespace ts
