#pragma once
// The level controller: creates the level (saved progress, zombie kinds, maze), starts the music
// and the weapon, runs the 3-second win test, keeps the pause state and the level's shared
// counters, and performs every scene change made from inside a level.
#include <memory>
#include <vector>

#include "game/EScene.h"
#include "game/Weapon.h"
#include "platform/core/Component.h"

namespace ts {

class Hero;
class Boss;
class Zombie;
class WorldMazesConfig;

class GameManager : public Component {
  TS_COMPONENT(GameManager)

 public:
  static constexpr float CHECK_WIN_GAME_FREQUENCY = 3.0f;
  static constexpr float RESTART_LEVEL_COST_FACTOR = 3.0f;
  static constexpr int FINAL_LEVEL = 50;
  static constexpr float GOLD_MULTIPLIER_MAX_VALUE = 10.0f;
  static constexpr float GOLD_MULTIPLIER_PUNCH_AMOUNT = 2.0f;
  static constexpr float GOLD_MULTIPLIER_PUNCH_TIME = 2.0f;
  static constexpr float KILLING_SPREE_TIME_ADDED_PER_KILL = 2.0f;
  static constexpr float KILLING_SPREE_BUFF = 1.2f;
  static constexpr float KILLING_SPREE_INIT_TIME = 5.0f;
  static constexpr float KILLING_SPREE_TIMESCALE = 0.6f;
  // Seconds of game time between two checks of a running spree for its end.
  static constexpr float KILLING_SPREE_CHECK_TIME = 0.2f;
  // Seconds the music dips at each multiplier step.
  static constexpr float KILLING_SPREE_MUSIC_DIP = 2.0f;
  // The dramatic stingers: this prefix followed by 1 to 7.
  static constexpr const char* KILLING_SPREE_SOUND_PREFIX = "SFX_KillingSpree/korvanel__dramatic";
  static constexpr int KILLING_SPREE_SOUNDS = 7;
  static constexpr float POWERUP_WAIT_TIME = 2.0f;
  static constexpr float DRUGS_EXTRA_TIME = 4.0f;
  static constexpr float PHEROMONES_IDLE_TIME = 5.0f;
  // The healing effect of a medkit rises this far above the hero, in his own space.
  static constexpr float HEALING_PARTICLES_HEIGHT = 3.0f;

  static Ref<GameManager> instance;

  // Wall and floor materials per world; none: walls and floors keep their own.
  std::shared_ptr<const WorldMazesConfig> worldMazesConfig;
  Ref<GameObject> m_maze;  // maze scene only: carries the MazeSpawner
  Ref<Hero> m_hero;
  Ref<Boss> m_boss;  // boss-fight scene only
  int m_gold = 0;
  int m_ammo = 0;
  int m_maxAmmo = 12;
  bool m_killingSpree = false;
  float m_lastKillTime = 0;  // real time
  float m_goldMultiplierBonus = 1;
  float m_killingSpreeValue = 0;
  Ref<GameObject> m_hitParticlesPrefab;
  Ref<GameObject> m_clickParticlesPrefab;
  Ref<GameObject> m_attacParticlesPrefab;
  Ref<GameObject> m_spawnerWarningPrefab;
  Ref<GameObject> m_coinEarnedEffectPrefab;
  Ref<GameObject> m_enemyUnreachablePrefab;
  Ref<GameObject> m_enemySpawnParticlesPrefab;
  Ref<GameObject> m_destroyedParticlesPrefab;
  Ref<GameObject> m_grenadeExplosionParticlesPrefab;
  Ref<GameObject> m_healingParticlesPrefab;
  Ref<GameObject> m_bossTeleportWarningParticlesPrefab;
  Ref<GameObject> m_bossTeleportParticlesPrefab;
  Ref<GameObject> m_bossDeathParticlesPrefab;
  std::vector<Weapon> m_weapons;  // built before the first frame
  Ref<Zombie> m_zombiePrefab;
  std::vector<int> m_spawnableEnemyIndexes;
  int m_numEnemies = 0;
  int m_numEnemySpawners = 4;
  bool m_levelStarted = false;
  bool m_levelFinished = false;
  bool m_paused = false;
  bool m_gameFinished = false;

  // The registered instance if it is alive; otherwise a fresh bare one (attached to no scene
  // object, never counted alive).
  static GameManager* get();

  void StartLevel();
  void CheckWinGame();
  void SetLevelFinished() { m_levelFinished = true; }
  void PauseGame();
  void UnpauseGame();
  void LoadSceneWithLoadingScreen(EScene scene);
  void LoadNextLevel();
  void RestartLevel();
  void RestartLevelForGold();
  void EndGameToMenu();
  void WinGame();
  void CheckEndGame();
  void SaveGame(bool advance_level);
  void ResetGameData();
  void EquipNextWeapon();

  // Gold, bonus multiplier and killing spree.
  // m_gold += amount, shown on the HUD at once.
  void AddGold(int amount);
  // A kill in a maze level, with the enemy's maximum health: fills the meter (outside a spree)
  // and makes a multiplier step when the meter is full or, in a spree, the kill came fast.
  void RegisterBonusMultiplierEnemyDeath(float value);
  // One multiplier step: +1, the meter emptied, the label, a stinger and a music dip.
  void StartKillingSpree();
  // The spree itself, run by the caller: slow motion, the screen effect and the hero's buffs
  // until 5 s of real time pass without a registered kill.
  Routine KillingSpree();
  Routine TriggerCameraFireworks();

  // Consumables, used from the HUD's powerup buttons. Each does nothing while its count is 0 or
  // the shared cool-down runs; a use starts the cool-down, spends one and saves the count.
  void UseGrenade();
  void UseDrugs();
  void UseMedkit();
  // The cool-down of every powerup and the HUD's wait bars, filled.
  void UsePowerup();
  // Every enemy in the scene now, one per frame, stands idle for a while.
  Routine InstillFear();
  // True while a powerup use would be refused for the cool-down.
  bool PowerupCoolingDown() const { return m_powerupWaitTime > 0; }

  // True once the win test has found the level cleared (the level-won or end-of-game branch).
  bool LevelWon() const { return levelWon_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void Reflect(Fields& f) override;

 private:
  void LoadProgress();
  void ChooseZombieKinds();
  void BuildMaze();
  // Gives every active "Wall" and "Floor" object the materials of the level's world.
  void ApplyWorldMaterials(int level);
  // Equips m_weapons[index] on the hero; an index outside the table equips the pistol.
  void EquipWeapon(int index);
  // The killing-spree look and the hero's speed-ups, switched on or off.
  void SetKillingSpreeEffects(bool on);

  float m_powerupWaitTime = 0;
  bool spreeRunning_ = false;  // a KillingSpree routine is under way
  bool levelWon_ = false;
  // A scene change cannot be cancelled: once one has started, the other scene-change operations
  // do nothing (a double press on a panel button must not advance or charge twice).
  bool sceneChangeStarted_ = false;
  static GameManager* bare_;  // never freed
};

}  // namespace ts
