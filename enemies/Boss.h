#pragma once
// The boss of a boss fight: an enemy that chases the hero and, on a fixed timer, alternates
// between stopping to summon help (a fan of zombies or a tomb, each announced by a warning one
// second ahead) and teleporting to a random spot of the arena (also announced). Its look and
// numbers come from the boss table's record for the level. It turns red as it weakens; its death
// kills every other enemy and tomb at once.
//
// Object layout as for every enemy; the first child is the model holder, whose children are the
// alternative boss models (child 0 is shared and left as it is). The object stays inactive until
// the level starts, so its set-up runs at the first tap.
#include <memory>
#include <vector>

#include "enemies/BossesConfig.h"
#include "enemies/Enemy.h"

namespace ts {

class Boss : public Enemy {
  TS_COMPONENT(Boss)

 public:
  // How long a warning stands before the summon or the jump it announces.
  static constexpr float WARNING_TIME = 1.0f;
  // Effects of a teleport appear this far above the ground.
  static constexpr float TELEPORT_EFFECT_HEIGHT = 0.1f;
  // What the boss's death deals to every other enemy and tomb.
  static constexpr float DEATH_DAMAGE = 5000.0f;
  // A draw of [0, 100) at or above this summons a tomb instead of minions.
  static constexpr int TOMB_CHANCE_THRESHOLD = 60;

  // The arena area teleport targets are drawn from.
  struct ZoneBounds {
    Vec3 center;
    Vec3 extents;
  };

  Boss();

  std::shared_ptr<const BossesConfig> bossesConfig;
  float actionFrequencyInit = 5;
  float actionFrequencyRepeat = 3;
  float distanceToPlayerTeleport = 30;
  float distanceEnemySpawn = 7;
  int numEnemiesPerSpawning = 4;
  ZoneBounds m_teleportZoneBounds{{0, 0, 0}, {10, 0, 10}};
  Ref<GameObject> m_enemySpawnerPrefab;  // the tomb the boss raises
  Vec3 teleportPosition;                 // target of the pending teleport

  void Start() override;
  void GetDamage(float damage) override;
  void Die() override;

  // The action step, on the repeating timer "ToggleWalking": summon when walking, teleport when
  // standing.
  void ToggleWalking();
  void StopWalking();
  void SpawnEnemiesWithWarning();
  void ReleaseMinions();
  void SpawnTombWithWarning();
  void SpawnTomb();
  void TeleportWithWarning();
  void Teleport();
  // The same as TeleportWithWarning; nothing in the game calls it.
  void Startwalking();
  Vec3 GetRandomPositionInBounds() const;

  // Where minion i of a summon appears: the fan runs from 45 degrees left of straight ahead
  // towards the right, not symmetrically.
  Vec3 MinionPosition(int i) const;
  // The record the level uses: (level div 10) - 1, kept inside the table.
  static int RecordIndexForLevel(int level, int records);
  // The tint the boss shows now: (1, r, r) with r the health ratio.
  Color Tint() const;
  // The record of the boss table the set-up used (-1 before it, or without a table).
  int RecordIndex() const { return recordIndex_; }
  // Whether the boss is between a teleport warning and the jump.
  bool TeleportPending() const { return teleportPending_; }

  void Reflect(Fields& f) override;

 private:
  void ShowModel(int meshIndex);
  void ApplyTint();
  // Where a tomb summon appears.
  Vec3 TombPosition() const;

  // Where the pending summon's warnings stand: the minions and the tomb rise there even when a
  // hit has sent the boss walking in the meantime.
  std::vector<Vec3> minionSpots_;
  Vec3 tombSpot_;
  Quat summonRotation_;
  int recordIndex_ = -1;
  bool teleportPending_ = false;
};

}  // namespace ts
