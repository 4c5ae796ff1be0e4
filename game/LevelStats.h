#pragma once
// Plain statistics of the level being played, for reports, bots and benchmarks: how many kills,
// destroyed tombs, firing steps, bullet objects made by the pool, raised zombies and killing
// sprees. Nothing in the game reads them, so counting never changes how a level plays. The
// record starts afresh with every scene load.
namespace ts {

class LevelStats {
 public:
  int kills = 0;           // enemy deaths of any kind
  int tombsDestroyed = 0;  // tombs shot or blown to pieces
  int shots = 0;           // firing steps of the hero's weapon
  int bulletObjects = 0;   // bullet objects the pool had to create
  int enemiesSpawned = 0;  // zombies raised by tombs or released by the boss
  int killingSprees = 0;   // killing sprees started
  float wonAt = -1;        // game time since the level loaded when it was won; -1 while not won

  // The record of the scene now loaded (cleared when another scene has been loaded since).
  static LevelStats& Current();
  // Adds one to `counter` of the current record.
  static void Count(int LevelStats::*counter) { ++(Current().*counter); }
};

}  // namespace ts
