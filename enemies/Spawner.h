#pragma once
// A tomb: once the level has started it warns and raises a zombie on a fixed period while fewer
// than the level's maximum are alive, until it is shot or blown up. Destroyed, it pays a flat 10
// gold, shivers and sinks into the ground for 5 s and is removed. The tomb object carries this
// component, an AudioSource for its one-shot sounds and a collider, and is tagged "Spawner".
// A Spawner that starts disabled (the tutorial's sleeping tombs) starts its timer when enabled.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace ts {

class Spawner : public Component {
  TS_COMPONENT(Spawner)

 public:
  static constexpr float FIRST_CHECK_DELAY = 3.0f;
  static constexpr float SPAWN_WARNING_TIME = 1.0f;
  static constexpr int DESTROY_GOLD = 10;
  static constexpr float SINK_TIME = 5.0f;
  static constexpr float SINK_SPEED = 0.5f;

  Ref<GameObject> m_prefab;  // not read: zombies come from the level controller's template
  float m_minSpawnTime = 8;
  float m_maxSpawnTime = 8;
  float m_health = 6;
  bool m_warned = false;  // not read or written by any operation
  float m_spawnTime = 5;  // the spawn period, drawn before the first frame

  // Draws the spawn period and starts the repeating "CheckSpawning" timer.
  void Start() override;
  // The spawn test and warning; "SpawnObject" follows 1 s after a warning.
  void CheckSpawning();
  // Raises one zombie of a kind allowed in this level at the tomb.
  void SpawnObject();
  void GetDamage(float damage);
  void Die();
  // Shivers and sinks the destroyed tomb, then removes it.
  Routine Sink();

  void Reflect(Fields& f) override;

 private:
  AudioSource* Audio() const;
};

}  // namespace ts
