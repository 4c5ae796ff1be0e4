#include "game/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/Singleton.h"
#include "combat/Hero.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "enemies/Zombie.h"
#include "game/CanvasManager.h"
#include "game/LevelManager.h"
#include "game/LevelStats.h"
#include "game/PrefKeys.h"
#include "game/SavedCount.h"
#include "game/SavedWeapons.h"
#include "game/WeaponCatalogue.h"
#include "maze/MazeSize.h"
#include "maze/MazeSpawner.h"
#include "maze/WorldMazesConfig.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcess.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsBatch.h"
#include "services/SoundManager.h"

namespace ts {

Ref<GameManager> GameManager::instance;
GameManager* GameManager::bare_ = nullptr;

GameManager* GameManager::get() {
  return Singleton::LiveOrBare(instance, bare_);
}

// ---- creation ----

void GameManager::Awake() {
  Singleton::Register(instance, this);
  LoadProgress();
  ChooseZombieKinds();
  LevelManager* lm = LevelManager::get();
  if (lm && lm->m_levelType == ELevelType::Maze) BuildMaze();
  if (lm && lm->m_levelType != ELevelType::Tutorial) ApplyWorldMaterials(lm->m_currentLevel);
  UnpauseGame();
}

void GameManager::LoadProgress() {
  int level = Prefs::GetInt(PrefKeys::LEVEL, 1);
  // The store is outside input: keep the level where the maze sizing and the enemy cap stay
  // meaningful (51 is a real saved value after the last level).
  if (level < 1 || level > FINAL_LEVEL + 1) {
    int fixed = std::clamp(level, 1, FINAL_LEVEL + 1);
    Log::Warning("saved level " + std::to_string(level) + " is out of range; using " +
                 std::to_string(fixed));
    level = fixed;
  }
  int selected = Prefs::GetInt(PrefKeys::SELECTED_WEAPON, 0);
  if (!WeaponCatalogue::IsValidIndex(selected)) {
    Log::Warning("saved weapon selection " + std::to_string(selected) +
                 " is not in the weapon table; using the pistol");
    selected = 0;
  }
  if (LevelManager* lm = LevelManager::get()) {
    lm->SetCurrentLevel(level);
    lm->m_selectedWeaponIndex = selected;
    lm->m_availableWeaponIndexes = SavedWeapons::Parse(
        Prefs::GetString(PrefKeys::AVAILABLE_WEAPONS, ""), WeaponCatalogue::COUNT);
  }
  if (Hero* hero = m_hero.get()) {
    hero->m_grenades = SavedCount::Load(PrefKeys::GRENADES);
    hero->m_drugs = SavedCount::Load(PrefKeys::DRUGS);
    hero->m_medkits = SavedCount::Load(PrefKeys::MEDKITS);
  }
}

void GameManager::ChooseZombieKinds() {
  LevelManager* lm = LevelManager::get();
  if (!lm) return;
  if (m_spawnableEnemyIndexes.empty()) {
    Zombie* prefab = m_zombiePrefab.get();
    if (prefab && prefab->zombiesConfig) {
      const auto& kinds = prefab->zombiesConfig->zombiesConfig;
      for (size_t i = 0; i < kinds.size(); ++i)
        if (lm->m_currentLevel >= kinds[i].minLevelAppearance)
          m_spawnableEnemyIndexes.push_back(static_cast<int>(i));
    }
  }
  lm->m_zombieConfigIndexes = m_spawnableEnemyIndexes;
}

void GameManager::BuildMaze() {
  GameObject* maze = m_maze.get();
  MazeSpawner* spawner = maze ? maze->GetComponent<MazeSpawner>() : nullptr;
  if (!spawner) {
    Log::Warning("maze level without a maze object; no maze built");
    m_numEnemySpawners = 0;
    return;
  }
  // The maze grows within each world of ten levels: 3 x 3 at a = 1 up to 11 x 11 at a = 9.
  const MazeSize size = MazeSize::ForLevel(LevelManager::get()->m_currentLevel);
  spawner->Rows = size.rows;
  spawner->Columns = size.columns;
  spawner->m_numWallsToDelete = size.wallsToDelete;
  spawner->SpawnMaze();
  // The hero's and the zombies' agents walk the new corridors.
  if (NavMeshSurface* surface = maze->GetComponent<NavMeshSurface>())
    surface->BuildNavMesh();
  else
    Log::Warning("maze object without a navigation-mesh builder; agents cannot walk the maze");
  // Active tombs only: a tomb template left switched off in the scene is not counted.
  m_numEnemySpawners = 0;
  const WorldMazeConfig* world =
      worldMazesConfig ? worldMazesConfig->ForLevel(LevelManager::get()->m_currentLevel) : nullptr;
  for (Spawner* s : maze->GetComponentsInChildren<Spawner>()) {
    // The world's pace of spawning, before the tombs draw their periods on their first frame.
    if (world && world->tombMaxSpawnTime > 0) {
      s->m_minSpawnTime = world->tombMinSpawnTime;
      s->m_maxSpawnTime = world->tombMaxSpawnTime;
    }
    if (s->IsActiveAndEnabled()) ++m_numEnemySpawners;
  }
}

void GameManager::ApplyWorldMaterials(int level) {
  const WorldMazeConfig* world = worldMazesConfig ? worldMazesConfig->ForLevel(level) : nullptr;
  if (!world) return;
  Scene* scene = GetScene();
  if (!scene) return;
  auto give = [scene](const char* tag, const MaterialPtr& material) {
    if (!material) return;
    for (GameObject* g : scene->FindWithTag(tag))
      if (MeshRenderer* r = g->GetComponent<MeshRenderer>()) r->SetMaterial(material);
  };
  give("Wall", world->wallMaterial);
  give("Floor", world->floorMaterial);
}

// ---- before the first frame ----

void GameManager::Start() {
  LevelManager* lm = LevelManager::get();
  if (SoundManager* sm = SoundManager::get()) {
    if (lm && lm->IsBossFight())
      sm->PlayMusic(nullptr);  // silent until the first tap wakes the boss
    else
      sm->PlayLevelMusic(lm ? lm->m_levelType : ELevelType::Maze);
  }
  m_weapons = WeaponCatalogue::Build();
  EquipWeapon(lm ? lm->m_selectedWeaponIndex : 0);
  m_gold = SavedCount::Load(PrefKeys::GOLD);
  InvokeRepeating("CheckWinGame", CHECK_WIN_GAME_FREQUENCY, CHECK_WIN_GAME_FREQUENCY);
}

void GameManager::EquipWeapon(int index) {
  if (m_weapons.empty()) return;
  if (index < 0 || index >= static_cast<int>(m_weapons.size())) index = 0;
  if (Hero* hero = m_hero.get()) hero->SetActiveWeapon(m_weapons[index]);
}

void GameManager::Update() {
  float dt = Time::DeltaTime();
  // The killing-spree meter decays slowly near 0 and by 0.2 per second when full.
  if (m_killingSpreeValue >= 0) {
    m_killingSpreeValue -= (m_killingSpreeValue * m_killingSpreeValue / 5.0f) * dt;
    if (m_killingSpreeValue < 0) m_killingSpreeValue = 0;
  }
  if (m_powerupWaitTime >= 0) m_powerupWaitTime -= dt;
}

// ---- play ----

void GameManager::StartLevel() {
  m_levelStarted = true;
  LevelManager* lm = LevelManager::get();
  if (SoundManager* sm = SoundManager::get())
    sm->PlayLevelMusic(lm ? lm->m_levelType : ELevelType::Maze);
  if (Boss* boss = m_boss.get()) boss->gameObject()->SetActive(true);
}

void GameManager::CheckWinGame() {
  if (m_levelFinished || m_numEnemies > 0 || m_numEnemySpawners > 0) return;
  // A level whose hero has died is lost, even if a bullet or grenade still in flight kills the
  // last enemy: saving it as won would be undone at once by the game-over panel's ways out (and
  // by quitting on it), which reset or replay the level.
  if (const Hero* hero = m_hero.get(); hero && hero->m_dead) return;
  levelWon_ = true;
  LevelStats::Current().wonAt = Time::TimeSinceLevelLoad();
  LevelManager* lm = LevelManager::get();
  if (lm && lm->m_currentLevel == FINAL_LEVEL)
    CanvasManager::get()->ShowEndGame();
  else
    CanvasManager::get()->ShowGameWon();
  if (SoundManager* sm = SoundManager::get()) {
    sm->TurnMusicDownForSeconds(1);
    sm->PlaySFX(sm->m_levelWonClip);
  }
  m_levelFinished = true;
  StartRoutine("TriggerCameraFireworks", TriggerCameraFireworks());
  SaveGame(true);
}

Routine GameManager::TriggerCameraFireworks() {
  Camera* camera = Camera::Main();
  // The first child of the main camera holds the effects, each inactive until fired.
  Ref<GameObject> holder = camera ? camera->gameObject()->GetChild(0) : nullptr;
  LevelManager* lm = LevelManager::get();
  const int passes = lm && lm->m_currentLevel == FINAL_LEVEL ? 2 : 1;
  if (!holder) co_return;
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; holder && i < holder->transform().ChildCount(); ++i) {
      GameObject* effect = holder->GetChild(i);
      const bool wasActive = effect->ActiveSelf();
      effect->SetActive(true);
      // An effect that plays on activation has just started; any other starts afresh, its
      // earlier sparks fading out meanwhile.
      for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>()) {
        if (!wasActive && ps->IsPlaying()) continue;
        ps->Stop();
        ps->Play();
      }
      co_await WaitForSeconds{0.3f};
    }
  }
}

void GameManager::PauseGame() {
  m_paused = true;
  Time::SetTimeScale(0);
  CanvasManager::get()->Pause();
  if (SoundManager* sm = SoundManager::get()) sm->SetMusicVolume(0.25f);
}

void GameManager::UnpauseGame() {
  m_paused = false;
  Time::SetTimeScale(m_killingSpree ? KILLING_SPREE_TIMESCALE : 1.0f);
  CanvasManager::get()->Unpause();
  if (SoundManager* sm = SoundManager::get()) sm->SetMusicVolume(1);
}

void GameManager::EquipNextWeapon() {
  LevelManager* lm = LevelManager::get();
  if (!lm) return;
  const std::vector<int>& owned = lm->m_availableWeaponIndexes;
  if (owned.empty()) return;
  auto it = std::find(owned.begin(), owned.end(), lm->m_selectedWeaponIndex);
  size_t next = it == owned.end() ? 0 : static_cast<size_t>(it - owned.begin()) + 1;
  if (next >= owned.size()) next = 0;
  int selection = owned[next];
  if (!WeaponCatalogue::IsValidIndex(selection)) return;
  lm->m_selectedWeaponIndex = selection;
  EquipWeapon(selection);
}

// ---- gold, bonus multiplier and killing spree ----

namespace {

// "2", "10", or the shortest decimal form of a fraction.
std::string ShortestDecimal(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace

void GameManager::AddGold(int amount) {
  m_gold = SavedCount::Add(m_gold, amount);  // a full purse stays full rather than wrapping
  CanvasManager::get()->SetGoldText(std::to_string(m_gold));
}

void GameManager::RegisterBonusMultiplierEnemyDeath(float value) {
  // Tutorial and boss-fight kills never touch the meter, the multiplier or the spree.
  LevelManager* lm = LevelManager::get();
  if (!lm || lm->m_levelType != ELevelType::Maze) return;
  if (!m_killingSpree) m_killingSpreeValue += 0.1f * std::sqrt(std::max(value, 0.0f));
  if (m_goldMultiplierBonus >= GOLD_MULTIPLIER_MAX_VALUE) return;
  const float now = Time::RealtimeSinceStartup();
  const bool step =
      (m_killingSpree && now < m_lastKillTime + KILLING_SPREE_TIME_ADDED_PER_KILL) ||
      m_killingSpreeValue >= 1;
  // The kill's time is taken before the spree routine starts: the routine tests it at once,
  // and against the previous kill's time a spree begun in calm would end on the spot.
  m_lastKillTime = now;
  if (!step) return;
  StartKillingSpree();
  if (!m_killingSpree) {
    m_killingSpree = true;
    StartRoutine("KillingSpree", KillingSpree());
  }
}

void GameManager::StartKillingSpree() {
  m_goldMultiplierBonus += 1;
  m_killingSpreeValue = 0;
  CanvasManager::get()->ShowMultiplier(ShortestDecimal(m_goldMultiplierBonus) + "x",
                                       GOLD_MULTIPLIER_PUNCH_AMOUNT, GOLD_MULTIPLIER_PUNCH_TIME);
  // Multipliers 2 to 8 have their own stinger; higher ones repeat the last.
  const int n = std::min(static_cast<int>(m_goldMultiplierBonus) - 1, KILLING_SPREE_SOUNDS);
  const std::string path = KILLING_SPREE_SOUND_PREFIX + std::to_string(n);
  if (Hero* hero = m_hero.get())
    if (AudioSource* source = hero->mAudioSource.get()) source->PlayOneShot(AudioClips::Load(path));
  if (SoundManager* sm = SoundManager::get()) sm->TurnMusicDownForSeconds(KILLING_SPREE_MUSIC_DIP);
}

Routine GameManager::KillingSpree() {
  // The routine may run on another component (the input manager's spree key): it checks that
  // this controller is still there after every wait.
  Ref<GameManager> self = this;
  // One spree at a time: started again while it runs (the spree key), it only goes on longer,
  // through the m_lastKillTime the caller has just moved; the hero's speed-ups never stack.
  if (spreeRunning_) co_return;
  spreeRunning_ = true;
  m_killingSpree = true;
  LevelStats::Count(&LevelStats::killingSprees);
  SetKillingSpreeEffects(true);
  // Real time decides the end, so slow motion and pauses do not stretch the spree. A pause asked
  // for in the frame in which the spree checks or ends holds: time stays still until play
  // resumes, which brings back the spree's pace (or 1 once it is over).
  while (Time::RealtimeSinceStartup() < m_lastKillTime + KILLING_SPREE_INIT_TIME) {
    if (!m_paused) Time::SetTimeScale(KILLING_SPREE_TIMESCALE);
    co_await WaitForSeconds{KILLING_SPREE_CHECK_TIME};
    if (!self) co_return;
  }
  spreeRunning_ = false;
  if (!m_paused) Time::SetTimeScale(1);
  m_goldMultiplierBonus = 1;
  CanvasManager::get()->HideMultiplier();
  m_killingSpree = false;
  SetKillingSpreeEffects(false);
}

void GameManager::SetKillingSpreeEffects(bool on) {
  if (Camera* camera = Camera::Main())
    if (PostProcess* look = camera->GetComponent<PostProcess>()) look->SetEnabled(on);
  Hero* hero = m_hero.get();
  if (!hero) return;
  hero->SetAnimSpeed(on ? KILLING_SPREE_BUFF : 1.0f);
  if (NavMeshAgent* agent = hero->navMeshAgent.get()) {
    const float factor = on ? KILLING_SPREE_BUFF : 1.0f / KILLING_SPREE_BUFF;
    agent->speed *= factor;
    agent->angularSpeed *= factor;
    agent->acceleration *= factor;
  }
}

// ---- consumables ----

void GameManager::UsePowerup() {
  m_powerupWaitTime = POWERUP_WAIT_TIME;
  CanvasManager::get()->CallMethod("FillPowerupsWaitBars");
}

void GameManager::UseGrenade() {
  Hero* hero = m_hero.get();
  if (!hero || hero->m_grenades <= 0 || m_powerupWaitTime > 0) return;
  UsePowerup();
  hero->m_grenades -= 1;
  StartRoutine("StartGrenadeLaunchment", hero->StartGrenadeLaunchment());
  Prefs::SetInt(PrefKeys::GRENADES, hero->m_grenades);
  CanvasManager::get()->CallMethod("UpdatePowerups");
}

void GameManager::UseDrugs() {
  Hero* hero = m_hero.get();
  if (!hero || hero->m_drugs <= 0 || m_powerupWaitTime > 0) return;
  UsePowerup();
  hero->m_drugs -= 1;
  if (SoundManager* sm = SoundManager::get()) sm->PlaySFX(sm->m_alteredStateClip);
  // A running spree lasts longer and the next kill counts as fast; in calm nothing follows.
  m_lastKillTime = Time::RealtimeSinceStartup() + DRUGS_EXTRA_TIME;
  StartRoutine("InstillFear", InstillFear());
  Prefs::SetInt(PrefKeys::DRUGS, hero->m_drugs);
  CanvasManager::get()->CallMethod("UpdatePowerups");
}

void GameManager::UseMedkit() {
  Hero* hero = m_hero.get();
  if (!hero || hero->m_medkits <= 0 || m_powerupWaitTime > 0) return;
  UsePowerup();
  // Spent even at full health.
  hero->m_medkits -= 1;
  if (hero->m_health < Hero::MAX_HEALTH) {
    hero->m_health += 1;
    CanvasManager::get()->AddHPHearth();
    if (SoundManager* sm = SoundManager::get()) sm->PlaySFX(sm->m_heartBeatClip);
    if (const GameObject* prefab = m_healingParticlesPrefab.get()) {
      GameObject* effect = GameObject::Instantiate(prefab, &hero->transform());
      Vec3 p = effect->transform().LocalPosition();
      p.y += HEALING_PARTICLES_HEIGHT;
      effect->transform().SetLocalPosition(p);
    }
  }
  Prefs::SetInt(PrefKeys::MEDKITS, hero->m_medkits);
  CanvasManager::get()->CallMethod("UpdatePowerups");
}

Routine GameManager::InstillFear() {
  // The enemies of this moment only, dead ones included; one that is gone by its turn is
  // skipped. Spreading the freezes over frames keeps a big crowd from costing one frame.
  std::vector<Ref<Enemy>> enemies;
  for (Enemy* e : SceneManager::FindObjectsOfType<Enemy>()) enemies.emplace_back(e);
  for (Ref<Enemy>& e : enemies) {
    co_await NextFrame{};
    if (Enemy* enemy = e.get()) enemy->BeIdleForSeconds(PHEROMONES_IDLE_TIME);
  }
}

// ---- scene changes ----

void GameManager::LoadSceneWithLoadingScreen(EScene scene) {
  sceneChangeStarted_ = true;
  if (GameObject* panel = CanvasManager::get()->m_loadingScreen.get()) panel->SetActive(true);
  SceneManager::LoadSceneAsync(static_cast<int>(scene));
}

void GameManager::LoadNextLevel() {
  if (sceneChangeStarted_) return;  // a second press while the next scene loads
  LevelManager* lm = LevelManager::get();
  if (!lm) return;
  if (lm->m_levelType != ELevelType::Tutorial) lm->m_currentLevel += 1;
  SaveGame(false);
  LoadSceneWithLoadingScreen(lm->m_currentLevel % 10 == 0 ? EScene::BossFight : EScene::Maze);
}

void GameManager::RestartLevel() {
  if (sceneChangeStarted_) return;  // a second press while the next scene loads
  SaveGame(false);
  if (SoundManager* sm = SoundManager::get()) sm->SetMusicVolume(1);
  LevelManager* lm = LevelManager::get();
  ELevelType type = lm ? lm->m_levelType : ELevelType::Maze;
  LoadSceneWithLoadingScreen(type == ELevelType::Tutorial    ? EScene::Tutorial
                             : type == ELevelType::BossFight ? EScene::BossFight
                                                             : EScene::Maze);
}

void GameManager::RestartLevelForGold() {
  if (sceneChangeStarted_) return;  // a second press while the next scene loads
  m_gold = m_gold - m_gold / static_cast<int>(RESTART_LEVEL_COST_FACTOR);
  RestartLevel();
}

void GameManager::EndGameToMenu() {
  if (sceneChangeStarted_) return;  // a second press while the next scene loads
  ResetGameData();
  if (SoundManager* sm = SoundManager::get()) sm->SetMusicVolume(1);
  LoadSceneWithLoadingScreen(EScene::MainMenu);
}

void GameManager::WinGame() {
  if (sceneChangeStarted_) return;  // a second press while the next scene loads
  Prefs::SetInt(PrefKeys::GOLD, m_gold);
  m_levelFinished = true;
  LoadSceneWithLoadingScreen(EScene::MainMenu);
}

void GameManager::CheckEndGame() {
  if (sceneChangeStarted_) return;  // a second press while the next scene loads
  LevelManager* lm = LevelManager::get();
  if (!lm || lm->m_currentLevel != FINAL_LEVEL || !m_gameFinished) return;
  if (!Input::GetButtonDown("Fire1")) return;
  lm->m_currentLevel = 1;
  Prefs::SetInt(PrefKeys::LEVEL, 1);
  SaveGame(false);
  LoadSceneWithLoadingScreen(EScene::MainMenu);
}

// ---- saved progress ----

void GameManager::SaveGame(bool advance_level) {
  LevelManager* lm = LevelManager::get();
  if (!lm) return;
  // One save of progress is one transaction: a crash or a failed write never leaves the level
  // advanced without the gold or the weapons that go with it, and the save costs one durable
  // commit instead of one per key.
  PrefsBatch batch;
  int newLevel = lm->m_currentLevel + (advance_level ? 1 : 0);
  bool ok = Prefs::SetInt(PrefKeys::LEVEL, newLevel);
  int world = newLevel / 10;
  if (Prefs::GetInt(PrefKeys::MAX_WORLD, 1) <= world)
    ok = Prefs::SetInt(PrefKeys::MAX_WORLD, world + 1) && ok;
  ok = Prefs::SetInt(PrefKeys::SELECTED_WEAPON, lm->m_selectedWeaponIndex) && ok;
  std::sort(lm->m_availableWeaponIndexes.begin(), lm->m_availableWeaponIndexes.end());
  ok = Prefs::SetString(PrefKeys::AVAILABLE_WEAPONS,
                        SavedWeapons::Format(lm->m_availableWeaponIndexes)) &&
       ok;
  ok = Prefs::SetInt(PrefKeys::GOLD, m_gold) && ok;
  if (ok) batch.Commit();  // otherwise the batch drops every write: the old progress stays whole
}

void GameManager::ResetGameData() {
  if (LevelManager* lm = LevelManager::get()) {
    lm->m_currentLevel = 1;
    lm->m_selectedWeaponIndex = 0;
    lm->m_availableWeaponIndexes.clear();
  }
  PrefsBatch batch;  // the three keys change together
  bool ok = Prefs::SetInt(PrefKeys::LEVEL, 1);
  ok = Prefs::SetInt(PrefKeys::SELECTED_WEAPON, 0) && ok;
  ok = Prefs::SetString(PrefKeys::AVAILABLE_WEAPONS, "") && ok;
  if (ok) batch.Commit();
}

void GameManager::OnApplicationQuit() {
  // Quitting on the game-over panel loses the progress, as leaving it through the menu does.
  if (Hero* hero = m_hero.get(); hero && hero->m_dead) ResetGameData();
}

void GameManager::Reflect(Fields& f) {
  f("worldMazesConfig", worldMazesConfig);
  f("m_maze", m_maze);
  f("m_hero", m_hero);
  f("m_boss", m_boss);
  f("m_gold", m_gold);
  f("m_ammo", m_ammo);
  f("m_maxAmmo", m_maxAmmo);
  f("m_killingSpree", m_killingSpree);
  f("m_lastKillTime", m_lastKillTime);
  f("m_goldMultiplierBonus", m_goldMultiplierBonus);
  f("m_killingSpreeValue", m_killingSpreeValue);
  f("m_hitParticlesPrefab", m_hitParticlesPrefab);
  f("m_clickParticlesPrefab", m_clickParticlesPrefab);
  f("m_attacParticlesPrefab", m_attacParticlesPrefab);
  f("m_spawnerWarningPrefab", m_spawnerWarningPrefab);
  f("m_coinEarnedEffectPrefab", m_coinEarnedEffectPrefab);
  f("m_enemyUnreachablePrefab", m_enemyUnreachablePrefab);
  f("m_enemySpawnParticlesPrefab", m_enemySpawnParticlesPrefab);
  f("m_destroyedParticlesPrefab", m_destroyedParticlesPrefab);
  f("m_grenadeExplosionParticlesPrefab", m_grenadeExplosionParticlesPrefab);
  f("m_healingParticlesPrefab", m_healingParticlesPrefab);
  f("m_bossTeleportWarningParticlesPrefab", m_bossTeleportWarningParticlesPrefab);
  f("m_bossTeleportParticlesPrefab", m_bossTeleportParticlesPrefab);
  f("m_bossDeathParticlesPrefab", m_bossDeathParticlesPrefab);
  f("m_weapons", m_weapons);
  f("m_zombiePrefab", m_zombiePrefab);
  f("m_spawnableEnemyIndexes", m_spawnableEnemyIndexes);
  f("m_numEnemies", m_numEnemies);
  f("m_numEnemySpawners", m_numEnemySpawners);
  f("m_levelStarted", m_levelStarted);
  f("m_levelFinished", m_levelFinished);
  f("m_paused", m_paused);
  f("m_gameFinished", m_gameFinished);
  f("m_powerupWaitTime", m_powerupWaitTime);
  f.method("StartLevel", &GameManager::StartLevel);
  f.method("CheckWinGame", &GameManager::CheckWinGame);
  f.method("SetLevelFinished", &GameManager::SetLevelFinished);
  f.method("PauseGame", &GameManager::PauseGame);
  f.method("UnpauseGame", &GameManager::UnpauseGame);
  f.method("LoadNextLevel", &GameManager::LoadNextLevel);
  f.method("RestartLevel", &GameManager::RestartLevel);
  f.method("RestartLevelForGold", &GameManager::RestartLevelForGold);
  f.method("EndGameToMenu", &GameManager::EndGameToMenu);
  f.method("WinGame", &GameManager::WinGame);
  f.method("CheckEndGame", &GameManager::CheckEndGame);
  f.method("ResetGameData", &GameManager::ResetGameData);
  f.method("EquipNextWeapon", &GameManager::EquipNextWeapon);
  f.method("UseGrenade", &GameManager::UseGrenade);
  f.method("UseDrugs", &GameManager::UseDrugs);
  f.method("UseMedkit", &GameManager::UseMedkit);
  f.method("UsePowerup", &GameManager::UsePowerup);
}

}  // namespace ts
