#include "content/scenes/Scenes.h"

#include <cstring>
#include <memory>

#include "base/ELevelType.h"
#include "combat/Hero.h"
#include "combat/InputManager.h"
#include "content/audio/SoundNames.h"
#include "content/ball/BallScene.h"
#include "content/boss/BossArena.h"
#include "content/combat/CombatLevel.h"
#include "content/hero/HeroCamera.h"
#include "content/hero/HeroObject.h"
#include "content/hero/MoonLight.h"
#include "content/hero/NightBackdrop.h"
#include "content/maze/MazeObject.h"
#include "content/maze/WorldsTable.h"
#include "content/menu/MenuBackdrop.h"
#include "content/menu/MenuScene.h"
#include "content/templates/Templates.h"
#include "content/tutorial/TutorialMap.h"
#include "content/ui/LevelHud.h"
#include "enemies/Boss.h"
#include "enemies/Zombie.h"
#include "game/CanvasManager.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "maze/MazeSpawner.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "services/SoundManager.h"

namespace ts {

namespace {

constexpr const char* kShortNames[] = {"menu", "tutorial", "maze", "boss", "ball"};
constexpr int kSceneCount = 5;

// A registered sound, or none (silent) when the sound bank did not make it.
std::shared_ptr<const AudioClip> Clip(const char* path) {
  return AudioClips::Has(path) ? AudioClips::Load(path) : nullptr;
}

GameObject* Child(Scene& scene, GameObject* parent, const char* name, bool active = true) {
  GameObject* g = scene.CreateObject(name, &parent->transform());
  g->SetActive(active);
  return g;
}

// The sound manager with its two sources; the music source is on its first child.
void AddSoundManager(Scene& scene) {
  GameObject* root = scene.CreateObject("SoundManager");
  GameObject* musicObject = Child(scene, root, "Music");
  AudioSource* music = musicObject->AddComponent<AudioSource>();
  music->SetLoop(true);
  music->SetBus(AudioVoice::Bus::Music);  // answers to the music volume setting
  AudioSource* sfx = Child(scene, root, "SFX")->AddComponent<AudioSource>();
  SoundManager* sm = root->AddComponent<SoundManager>();
  sm->m_musicSource = music;
  sm->m_SFXSource = sfx;
  sm->m_tapClip = Clip(SoundNames::TAP);
  sm->m_attackClip = Clip(SoundNames::ATTACK);
  sm->m_errorClip = Clip(SoundNames::ERROR);
  sm->m_purchaseClip = Clip(SoundNames::PURCHASE);
  sm->m_unreachableClip = Clip(SoundNames::UNREACHABLE);
  sm->m_enemySpawnClip = Clip(SoundNames::ENEMY_SPAWN);
  sm->m_spawnerDestroyedClip = Clip(SoundNames::SPAWNER_DESTROYED);
  sm->m_teleportStartClip = Clip(SoundNames::TELEPORT_START);
  sm->m_teleportEndClip = Clip(SoundNames::TELEPORT_END);
  sm->m_levelWonClip = Clip(SoundNames::LEVEL_WON);
  sm->m_heartBeatClip = Clip(SoundNames::HEART_BEAT);
  sm->m_alteredStateClip = Clip(SoundNames::ALTERED_STATE);
  sm->m_menuMusic = Clip(SoundNames::MENU_MUSIC);
  sm->m_tutorialMusic = Clip(SoundNames::TUTORIAL_MUSIC);
  sm->m_gameMusic = {Clip(SoundNames::GAME_MUSIC)};
  sm->m_bossMusic = Clip(SoundNames::BOSS_MUSIC);
}

LevelManager* AddLevelManager(Scene& scene, ELevelType type) {
  LevelManager* lm = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
  lm->m_levelType = type;
  return lm;
}

// The main camera (its first child holds the celebration effects), the moonlight and the ground
// beyond the level.
Camera* AddCamera(Scene& scene) {
  MoonLight::Create(scene);
  NightBackdrop::Create(scene);
  return HeroCamera::Create(scene, Vec3{});
}

// The soldier at the maze's first cell, with its press effects, followed by the camera.
Hero* AddHero(Scene& scene, Camera* camera) {
  Hero* hero = HeroObject::Create(scene, Vec3{});
  hero->ViewCamera = camera;
  return hero;
}

// The maze object with its eight containers, its build settings and its navigation-mesh builder.
GameObject* AddMaze(Scene& scene) {
  return MazeObject::Create(scene);
}

GameManager* AddGameManager(Scene& scene, Hero* hero) {
  GameManager* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->m_hero = hero;
  gm->m_zombiePrefab = Templates::ZombieTemplate();
  auto effect = [](const char* name) { return Ref<GameObject>(Templates::Find(name)); };
  gm->m_hitParticlesPrefab = effect(Templates::HIT_PARTICLES);
  gm->m_clickParticlesPrefab = effect(Templates::CLICK_PARTICLES);
  gm->m_attacParticlesPrefab = effect(Templates::ATTACK_PARTICLES);
  gm->m_spawnerWarningPrefab = effect(Templates::SPAWNER_WARNING);
  gm->m_coinEarnedEffectPrefab = effect(Templates::COIN_EARNED_EFFECT);
  gm->m_enemyUnreachablePrefab = effect(Templates::ENEMY_UNREACHABLE);
  gm->m_enemySpawnParticlesPrefab = effect(Templates::ENEMY_SPAWN_PARTICLES);
  gm->m_destroyedParticlesPrefab = effect(Templates::DESTROYED_PARTICLES);
  gm->m_grenadeExplosionParticlesPrefab = effect(Templates::GRENADE_EXPLOSION_PARTICLES);
  gm->m_healingParticlesPrefab = effect(Templates::HEALING_PARTICLES);
  gm->m_bossTeleportWarningParticlesPrefab = effect(Templates::BOSS_TELEPORT_WARNING_PARTICLES);
  gm->m_bossTeleportParticlesPrefab = effect(Templates::BOSS_TELEPORT_PARTICLES);
  gm->m_bossDeathParticlesPrefab = effect(Templates::BOSS_DEATH_PARTICLES);
  return gm;
}

// Everything a level scene shares. The level manager comes before the level controller, whose
// creation reads and writes it; the maze (when given) before the controller builds it.
GameManager* BuildLevel(Scene& scene, ELevelType type, bool withMaze) {
  AddSoundManager(scene);
  AddLevelManager(scene, type);
  CanvasManager* canvas = LevelHud::Create(scene);
  Camera* camera = AddCamera(scene);
  Hero* hero = AddHero(scene, camera);
  CombatLevel::Add(scene, *hero);  // bullet pool, hero sounds and effects, spree look
  GameObject* maze = withMaze ? AddMaze(scene) : nullptr;
  GameManager* gm = AddGameManager(scene, hero);
  gm->m_maze = maze;
  gm->worldMazesConfig = WorldsTable::Default();
  LevelHud::Wire(*canvas, *gm);
  scene.CreateObject("InputManager")->AddComponent<InputManager>();
  return gm;
}

}  // namespace

void Scenes::RegisterAll() {
  SceneManager::Register(static_cast<int>(EScene::MainMenu), "MainMenu", BuildMainMenu);
  SceneManager::Register(static_cast<int>(EScene::Tutorial), "Tutorial", BuildTutorial);
  SceneManager::Register(static_cast<int>(EScene::Maze), "Maze", BuildMaze);
  SceneManager::Register(static_cast<int>(EScene::BossFight), "BossFight", BuildBossFight);
  SceneManager::Register(BallScene::INDEX, BallScene::NAME, BallScene::Build);
}

void Scenes::BuildMainMenu(Scene& scene) {
  AddSoundManager(scene);
  AddLevelManager(scene, ELevelType::Maze);
  MenuScene::Build(scene);
  // The turning backdrop: a small maze of the current world.
  if (MenuBackdrop* backdrop = scene.FindObjectOfType<MenuBackdrop>()) backdrop->m_maze = AddMaze(scene);
}

void Scenes::BuildTutorial(Scene& scene) {
  GameManager* gm = BuildLevel(scene, ELevelType::Tutorial, false);
  TutorialMap::Build(scene);
  // The first zombie is the one counted enemy at the start; the three tombs are the tombs.
  gm->m_numEnemies = 1;
  gm->m_numEnemySpawners = 3;
}

void Scenes::BuildMaze(Scene& scene) {
  GameManager* gm = BuildLevel(scene, ELevelType::Maze, true);
  gm->m_numEnemies = 0;  // the tombs are counted after the maze build
}

void Scenes::BuildBossFight(Scene& scene) {
  GameManager* gm = BuildLevel(scene, ELevelType::BossFight, false);
  // The walled arena with its cover and navigation mesh, and the boss, asleep until the first
  // tap.
  gm->m_boss = BossArena::Build(scene, *gm);
  // The boss is the one counted enemy; the fight starts with no tombs.
  gm->m_numEnemies = 1;
  gm->m_numEnemySpawners = 0;
}

const char* Scenes::ShortName(int index) {
  return index >= 0 && index < kSceneCount ? kShortNames[index] : "";
}

int Scenes::IndexOf(const char* shortName) {
  for (int i = 0; i < kSceneCount; ++i)
    if (std::strcmp(kShortNames[i], shortName) == 0) return i;
  return -1;
}

}  // namespace ts
