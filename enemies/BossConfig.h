#pragma once
// One boss of the authored boss table: its look and its numbers.
namespace ts {

class BossConfig {
 public:
  int meshIndex = 1;  // which child of the boss's model holder to show
  int health = 1;
  int loot = 1;  // gold at death, before the bonus multiplier
  float speed = 3.5f;
  float acceleration = 8;
  float actionFrequencyInit = 5;        // seconds before the first action
  float actionFrequencyRepeat = 3;      // seconds between actions
  float distanceToPlayerTeleport = 30;  // kept with the boss; no behaviour reads it
  float distanceEnemySpawn = 7;         // how far in front of the boss minions and tombs appear
  int numEnemiesPerSpawning = 4;
};

}  // namespace ts
