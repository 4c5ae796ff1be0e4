/*
 * Holds constants only: these strings tie together the recipes, the clip registry and the sound
 * cache. SoundBank::StartLoading walks the full list at the end, looks up a recipe for each path
 * by comparing text, and reserves a silent clip that is filled in once the sound is made. A path
 * therefore needs both an entry in that list and a recipe in SoundBank.cpp; with no recipe it is
 * logged and skipped. The text also goes into the cache key and the cache file name, so renaming a
 * path makes its sound afresh under a new file.
 */
#pragma once
// The resource path of every sound the game plays. Content registers each sound under its path at
// start-up (SoundBank); game code loads it by the same constant.
#include <array>

namespace ts {

// ALL relies on KILLING_SPREE being declared before it, and its size is written by hand. An entry
// removed without lowering the 41 leaves a null pointer at the end, which StartLoading would turn
// into a string_view. Its order matters too: the loading sort is stable, so sounds of equal rank
// are started in the order listed.
class SoundNames {
 public:
  // Music loops.
  static constexpr const char* MENU_MUSIC = "Music/Menu";
  // Has no recipe of its own: SameAs maps it to MENU_MUSIC and both paths get one clip. Loading
  // the 41 paths thus takes 40 jobs.
  static constexpr const char* TUTORIAL_MUSIC = "Music/Tutorial";
  // The "Music/" prefix is more than a folder name: IsMusic tests for it to start the tracks
  // before the effects and to pick those that may be left in the cache until played.
  static constexpr const char* GAME_MUSIC = "Music/Maze";
  static constexpr const char* BOSS_MUSIC = "Music/BossFight";

  // The hero's weapons, one shot per weapon type, and the reload.
  static constexpr const char* GUN_SHOT = "SFX/Weapons/Pistol";
  static constexpr const char* RIFLE_SHOT = "SFX/Weapons/AssaultRifle";
  static constexpr const char* SHOTGUN_SHOT = "SFX/Weapons/Shotgun";
  // The path says only "Rifle", but the recipe is the sniper rifle's; the assault rifle has the
  // separate path of RIFLE_SHOT.
  static constexpr const char* SNIPER_SHOT = "SFX/Weapons/Rifle";
  static constexpr const char* SMG_SHOT = "SFX/Weapons/SubMachineGun";
  static constexpr const char* MINIGUN_SHOT = "SFX/Weapons/Minigun";
  static constexpr const char* GUN_RELOAD = "SFX/Weapons/Reload";

  // Feedback on the play field and in the store.
  static constexpr const char* TAP = "SFX/UI/Tap";
  static constexpr const char* ATTACK = "SFX/UI/Attack";
  static constexpr const char* UNREACHABLE = "SFX/UI/Unreachable";
  static constexpr const char* ERROR = "SFX/UI/Error";
  static constexpr const char* PURCHASE = "SFX/UI/Purchase";
  static constexpr const char* UI_CLICK = "SFX/UI/Click";

  // Level events.
  static constexpr const char* ENEMY_SPAWN = "SFX/Level/EnemySpawn";
  // In the cache each character other than a letter or digit becomes an underscore, so this one is
  // stored as SFX_Level_SpawnerDestroyed.sound. Two paths that differ only in punctuation would
  // share a file.
  static constexpr const char* SPAWNER_DESTROYED = "SFX/Level/SpawnerDestroyed";
  static constexpr const char* TELEPORT_START = "SFX/Level/TeleportStart";
  static constexpr const char* TELEPORT_END = "SFX/Level/TeleportEnd";
  static constexpr const char* EXPLOSION = "SFX/Level/Explosion";
  static constexpr const char* HEART_BEAT = "SFX/Level/HeartBeat";
  static constexpr const char* ALTERED_STATE = "SFX/Level/AlteredState";
  // This jingle and GAME_OVER are played on the Instruments handed to the recipe, unlike the other
  // level sounds, which ignore them.
  static constexpr const char* LEVEL_WON = "SFX/Level/LevelWon";
  static constexpr const char* GAME_OVER = "SFX/Level/GameOver";

  // Zombies and the boss: the groan on a hit, a slow moan and the bite.
  static constexpr const char* ZOMBIE_GARGLE = "SFX/Enemies/ZombieGargle";
  static constexpr const char* ZOMBIE_GROAN = "SFX/Enemies/ZombieGroan";
  static constexpr const char* ZOMBIE_BITE = "SFX/Enemies/ZombieBite";
  static constexpr const char* BOSS_GARGLE = "SFX/Enemies/BossGargle";
  static constexpr const char* BOSS_BITE = "SFX/Enemies/BossBite";

  // The rolling ball.
  static constexpr const char* BALL_JUMP = "SFX/RollerBall/Jump";
  static constexpr const char* BALL_HIT = "SFX/RollerBall/Hit";
  static constexpr const char* BALL_COIN = "SFX/RollerBall/Coin";

  // Killing-spree stingers: the prefix followed by 1 … 7.
  static constexpr const char* KILLING_SPREE_PREFIX = "SFX_KillingSpree/korvanel__dramatic";
  // Index and suffix differ by one: KILLING_SPREE[0] ends in 1 and is made by Stinger(1),
  // KILLING_SPREE[6] ends in 7 and is made by Stinger(7). The names are spelled out in full, so a
  // change to the prefix has to be repeated here. The prefix alone is no sound and is not in ALL.
  static constexpr std::array<const char*, 7> KILLING_SPREE = {
      "SFX_KillingSpree/korvanel__dramatic1", "SFX_KillingSpree/korvanel__dramatic2",
      "SFX_KillingSpree/korvanel__dramatic3", "SFX_KillingSpree/korvanel__dramatic4",
      "SFX_KillingSpree/korvanel__dramatic5", "SFX_KillingSpree/korvanel__dramatic6",
      "SFX_KillingSpree/korvanel__dramatic7"};

  // Every path above, each once.
  static constexpr std::array<const char*, 41> ALL = {MENU_MUSIC,
                                                      TUTORIAL_MUSIC,
                                                      GAME_MUSIC,
                                                      BOSS_MUSIC,
                                                      GUN_SHOT,
                                                      RIFLE_SHOT,
                                                      SHOTGUN_SHOT,
                                                      SNIPER_SHOT,
                                                      SMG_SHOT,
                                                      MINIGUN_SHOT,
                                                      GUN_RELOAD,
                                                      TAP,
                                                      ATTACK,
                                                      UNREACHABLE,
                                                      ERROR,
                                                      PURCHASE,
                                                      UI_CLICK,
                                                      ENEMY_SPAWN,
                                                      SPAWNER_DESTROYED,
                                                      TELEPORT_START,
                                                      TELEPORT_END,
                                                      EXPLOSION,
                                                      HEART_BEAT,
                                                      ALTERED_STATE,
                                                      LEVEL_WON,
                                                      GAME_OVER,
                                                      ZOMBIE_GARGLE,
                                                      ZOMBIE_GROAN,
                                                      ZOMBIE_BITE,
                                                      BOSS_GARGLE,
                                                      BOSS_BITE,
                                                      BALL_JUMP,
                                                      BALL_HIT,
                                                      BALL_COIN,
                                                      KILLING_SPREE[0],
                                                      KILLING_SPREE[1],
                                                      KILLING_SPREE[2],
                                                      KILLING_SPREE[3],
                                                      KILLING_SPREE[4],
                                                      KILLING_SPREE[5],
                                                      KILLING_SPREE[6]};
};

}  // namespace ts
