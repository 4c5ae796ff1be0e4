#pragma once
// The tutorial's script, in three steps: kill the first zombie, destroy one tomb, destroy two
// tombs. Each step opens the next gates (rebuilding the navigation mesh, so that agents walk
// through) and wakes the next tombs, whose Spawner components start disabled. The last step
// clears the level's tomb count, kills whatever still lives and marks the tutorial done in the
// preference store; it has no successor and repeats every frame, so a zombie a tomb raises
// later still dies on the frame after it appears.
//
// A zombie or tomb whose object has already been removed (a body after its time, a tomb after
// sinking) counts as dead or destroyed.
#include "enemies/Enemy.h"
#include "enemies/Gate.h"
#include "enemies/Spawner.h"
#include "platform/core/Component.h"
#include "platform/navigation/NavMeshSurface.h"

namespace ts {

class Tutorial : public Component {
  TS_COMPONENT(Tutorial)

 public:
  // Damage the last step deals to every enemy still alive.
  static constexpr float FINAL_DAMAGE = 100.0f;

  Ref<Gate> m_gate1;
  Ref<Gate> m_gate2;
  Ref<Gate> m_gate3;
  Ref<Enemy> zombie1;
  Ref<NavMeshSurface> m_mazeNavMesh;
  Ref<Spawner> spawner1;
  Ref<Spawner> spawner2;
  Ref<Spawner> spawner3;
  int m_phase = 0;

  void Update() override;
  void Reflect(Fields& f) override;

 private:
  static void Open(const Ref<Gate>& gate);
  static void Wake(const Ref<Spawner>& spawner);
  static bool Destroyed(const Ref<Spawner>& spawner);
  void RebuildNavMesh();
  void FinishTutorial();
};

}  // namespace ts
