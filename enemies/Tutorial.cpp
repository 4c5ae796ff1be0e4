/*
 * Polls the tutorial's objects every frame and moves m_phase forward one step at a time, never
 * back. Each change of phase opens gates, wakes tombs and rebuilds the mesh once, because the
 * phase is advanced in the same call. The helpers accept references that no longer resolve, so an
 * object already removed cannot stall the script.
 */
#include "enemies/Tutorial.h"

#include "game/GameManager.h"
#include "game/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"

namespace ts {

void Tutorial::Update() {
  switch (m_phase) {
    case 0: {
      const Enemy* first = zombie1.get();
      if (first && !first->m_dead) return;
      Open(m_gate1);
      // Must follow Open: the gate's collider counts as a wall until its object is inactive.
      RebuildNavMesh();
      Wake(spawner1);
      m_phase = 1;
      return;
    }
    case 1:
      if (!Destroyed(spawner1)) return;
      Open(m_gate2);
      Open(m_gate3);
      Wake(spawner2);
      Wake(spawner3);
      // One rebuild serves both gates, since each is already inactive.
      RebuildNavMesh();
      m_phase = 2;
      return;
    case 2:
      if (Destroyed(spawner2) && Destroyed(spawner3)) FinishTutorial();
      return;
    default:
      return;
  }
}

void Tutorial::FinishTutorial() {
  GameManager::get()->m_numEnemySpawners = 0;
  // Dead bodies are in this list too, hence the health test.
  for (Enemy* enemy : Enemy::FindAll())
    if (enemy->m_health > 0) enemy->GetDamage(FINAL_DAMAGE);
  // Stored once: every write to the store is a synchronous disk write.
  if (!Prefs::HasKey(PrefKeys::TUTORIALIZED) || Prefs::GetInt(PrefKeys::TUTORIALIZED, 0) != 1)
    Prefs::SetInt(PrefKeys::TUTORIALIZED, 1);
}

void Tutorial::Open(const Ref<Gate>& gate) {
  if (Gate* g = gate.get()) g->gameObject()->SetActive(false);
}

void Tutorial::Wake(const Ref<Spawner>& spawner) {
  if (Spawner* s = spawner.get()) s->SetEnabled(true);
}

bool Tutorial::Destroyed(const Ref<Spawner>& spawner) {
  const Spawner* s = spawner.get();
  return !s || s->m_health <= 0;
}

void Tutorial::RebuildNavMesh() {
  if (NavMeshSurface* surface = m_mazeNavMesh.get()) surface->BuildNavMesh();
}

void Tutorial::Reflect(Fields& f) {
  f("m_gate1", m_gate1);
  f("m_gate2", m_gate2);
  f("m_gate3", m_gate3);
  f("zombie1", zombie1);
  f("m_mazeNavMesh", m_mazeNavMesh);
  f("spawner1", spawner1);
  f("spawner2", spawner2);
  f("spawner3", spawner3);
  f("m_phase", m_phase);
}

}  // namespace ts
