#pragma once
// A small lit arena for the hero's tests, built from the game's own hero, camera and effects: a
// floor with its navigation mesh, the level manager, controller, HUD, sound manager and input
// manager, the hero at the origin facing +z with the follow camera, and the level's combat
// content. Walls and enemies are added by the tests. Presses go through the input layer at the
// screen point where a world point shows through the main camera. Runs headless on an empty
// in-memory preference store, with short silent stand-ins for the sounds.
#include <functional>
#include <string>
#include <vector>

#include "combat/Hero.h"
#include "combat/InputManager.h"
#include "content/audio/SoundNames.h"
#include "content/combat/CombatLevel.h"
#include "content/hero/HeroCamera.h"
#include "content/hero/HeroEffects.h"
#include "content/hero/HeroObject.h"
#include "content/templates/Templates.h"
#include "content/ui/LevelHud.h"
#include "enemies/Enemy.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiHit.h"
#include "services/SoundManager.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {

// Feeds queued primary presses and keys into the next frame, after the input layer opened it.
class PressService : public EngineService {
 public:
  void QueuePress(Vec2 screen) { presses_.push_back(screen); }
  // A key press: down in the next frame, up in the one after.
  void QueueKey(KeyCode key) { keys_.push_back({key, Kind::Press}); }
  // A key going down in the next frame and held until released.
  void QueueHold(KeyCode key) { keys_.push_back({key, Kind::Hold}); }
  void QueueRelease(KeyCode key) { keys_.push_back({key, Kind::Release}); }
  void BeginFrame() override {
    for (Vec2 p : presses_) Input::Tap(p);
    for (const KeyEvent& k : keys_) {
      if (k.kind == Kind::Press) Input::PressKey(k.key);
      if (k.kind == Kind::Hold) Input::KeyDown(k.key);
      if (k.kind == Kind::Release) Input::KeyUp(k.key);
    }
    presses_.clear();
    keys_.clear();
  }

 private:
  enum class Kind { Press, Hold, Release };
  struct KeyEvent {
    KeyCode key;
    Kind kind;
  };
  std::vector<Vec2> presses_;
  std::vector<KeyEvent> keys_;
};

class HeroFixture : public SceneFixture {
 protected:
  static constexpr float kFloorHalf = 12;

  void SetUp() override {
    SceneFixture::SetUp();
    Input::Reset();
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    Prefs::Close();
    Physics::ResetSettings();
    Time::SetTimeScale(1);
    UiHit::SetRaycaster(nullptr);
    Engine::AddService(&input_);
    Engine::AddService(&presses_);
  }
  void TearDown() override {
    Engine::RemoveService(&presses_);
    Engine::RemoveService(&input_);
    SceneFixture::TearDown();
    UiHit::SetRaycaster(nullptr);
    Input::Reset();
    AudioClips::Clear();
    Time::SetTimeScale(1);
    Prefs::Close();
  }

  static std::shared_ptr<const AudioClip> Clip(const char* path) { return AudioClips::Load(path); }

  // The arena, then `extra` (walls, enemies, tombs) in the same build; the navigation mesh is
  // built over the floor and everything the test put under it.
  Scene& LoadArena(std::function<void(Scene&)> extra = {}) {
    Scene& s = Load([this, extra](Scene& scene) {
      Templates::Store();  // the hero's press effects among the templates
      floor_ = scene.CreateObject("Floor");
      floor_->SetTag("Floor");
      auto* box = floor_->AddComponent<BoxCollider>();
      box->size = {2 * kFloorHalf, 1, 2 * kFloorHalf};
      box->center = {0, -0.5f, 0};

      scene.CreateObject("LevelManager")->AddComponent<LevelManager>()->m_levelType =
          ELevelType::Tutorial;
      LevelHud::Create(scene);
      GameObject* soundObject = scene.CreateObject("SoundManager");
      auto* sm = soundObject->AddComponent<SoundManager>();
      sm->m_SFXSource = soundObject->AddComponent<AudioSource>();
      sm->m_tapClip = Clip(SoundNames::TAP);
      sm->m_attackClip = Clip(SoundNames::ATTACK);
      sm->m_unreachableClip = Clip(SoundNames::UNREACHABLE);
      sm->m_heartBeatClip = Clip(SoundNames::HEART_BEAT);
      sm->m_alteredStateClip = Clip(SoundNames::ALTERED_STATE);

      Camera* camera = HeroCamera::Create(scene, Vec3{});
      Hero* h = HeroObject::Create(scene, Vec3{});
      h->ViewCamera = camera;
      CombatLevel::Add(scene, *h);
      GameManager* g = scene.CreateObject("GameManager")->AddComponent<GameManager>();
      g->m_hero = h;
      g->m_clickParticlesPrefab = Templates::Find(Templates::CLICK_PARTICLES);
      g->m_attacParticlesPrefab = Templates::Find(Templates::ATTACK_PARTICLES);
      g->m_enemyUnreachablePrefab = Templates::Find(Templates::ENEMY_UNREACHABLE);
      g->m_healingParticlesPrefab = Templates::Find(Templates::HEALING_PARTICLES);
      scene.CreateObject("InputManager")->AddComponent<InputManager>();
      if (extra) extra(scene);
      floor_->AddComponent<NavMeshSurface>()->BuildNavMesh();
    });
    // One tomb somewhere keeps the level from being won by the 3-second test.
    gm()->m_numEnemySpawners = 1;
    Frames(1);
    // The sound manager is kept across loads: count only what this level plays.
    sfxSeen_ = sounds()->m_SFXSource->Voice().OneShots().size();
    return s;
  }

  // A solid box tagged "Wall" standing on the floor, part of the navigation mesh's obstacles.
  GameObject* AddWall(Scene& s, Vec3 center, Vec3 size) {
    GameObject* g = s.CreateObject("Wall", &floor_->transform());
    g->SetTag("Wall");
    g->transform().SetPosition(center);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
  // An enemy that stands still, built the way zombies are: the body on layer "Enemy" tagged
  // "Enemy", the tap target (a larger trigger) on a direct child on layer "EnemyTap".
  static Enemy* AddEnemy(Scene& s, Vec3 position, bool tapTarget = true) {
    GameObject* g = s.CreateObject("Enemy");
    g->SetTag("Enemy");
    g->SetLayer(Layers::NameToLayer("Enemy"));
    g->transform().SetPosition(position);
    auto* body = g->AddComponent<BoxCollider>();
    body->size = {0.8f, 1.8f, 0.8f};
    body->center = {0, 0.9f, 0};
    if (tapTarget) {
      GameObject* tap = s.CreateObject("Tap", &g->transform());
      tap->SetTag("EnemyTap");
      tap->SetLayer(Layers::NameToLayer("EnemyTap"));
      auto* trigger = tap->AddComponent<BoxCollider>();
      trigger->isTrigger = true;
      trigger->size = {1.4f, 2.4f, 1.4f};
      trigger->center = {0, 1.1f, 0};
    }
    Enemy* e = g->AddComponent<Enemy>();
    e->m_health = 100;
    return e;
  }

  // A press at the screen point where `world` shows, handled in the next frame.
  void Press(Vec3 world) {
    Vec3 s = Camera::Main()->WorldToScreenPoint(world);
    EXPECT_GT(s.z, 0) << "the point is in front of the camera";
    PressScreen({s.x, s.y});
  }
  void PressScreen(Vec2 screen) {
    presses_.QueuePress(screen);
    Frames(1);
  }
  void PressKey(KeyCode key) {
    presses_.QueueKey(key);
    Frames(1);
  }
  void HoldKey(KeyCode key) { presses_.QueueHold(key); }
  void ReleaseKey(KeyCode key) { presses_.QueueRelease(key); }

  GameManager* gm() { return SceneManager::FindObjectOfType<GameManager>(); }
  Hero* hero() { return gm()->m_hero.get(); }
  Animator* anim() { return hero()->anim.get(); }
  NavMeshAgent* agent() { return hero()->navMeshAgent.get(); }
  Camera* camera() { return hero()->ViewCamera.get(); }
  SoundManager* sounds() { return SceneManager::FindObjectOfType<SoundManager>(); }

  // Sounds played through the sound manager's effects source since the arena was loaded.
  std::vector<std::string> Sfx() {
    std::vector<std::string> names;
    const auto& shots = sounds()->m_SFXSource->Voice().OneShots();
    for (size_t i = sfxSeen_; i < shots.size(); ++i)
      names.push_back(shots[i].clip ? shots[i].clip->Name() : "");
    return names;
  }
  // Live copies of the effect template `name`, below `parent` when given, else at the root.
  static int Count(const std::string& name, const GameObject* parent = nullptr) {
    int n = 0;
    for (const auto& o : SceneManager::Active()->Objects()) {
      if (!o || o->IsDestroyed() || o->Name() != name) continue;
      const Transform* p = o->transform().Parent();
      if (parent ? p && p->gameObject() == parent : !p) ++n;
    }
    return n;
  }
  // The first child of `parent` named `name`.
  static GameObject* FindCopy(const std::string& name, const GameObject* parent) {
    for (int i = 0; i < parent->transform().ChildCount(); ++i)
      if (parent->GetChild(i)->Name() == name) return parent->GetChild(i);
    return nullptr;
  }

 private:
  InputService input_;
  PressService presses_;
  GameObject* floor_ = nullptr;
  size_t sfxSeen_ = 0;
};

}  // namespace ts::test
