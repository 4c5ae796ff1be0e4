#include "combat/Hero.h"

#include <string>

#include "combat/Bullet.h"
#include "combat/PoolManager.h"
#include "enemies/Enemy.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelStats.h"
#include "game/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "services/CameraShake.h"
#include "services/SoundManager.h"

namespace ts {

namespace {

// How one firing step of a weapon type goes: bullets per step, the largest sideways deviation
// of each bullet (drawn anew per bullet), whether they fly through enemies, and the shot sound.
struct FirePattern {
  int animType;
  int bullets;
  float spread;
  bool perforating;
  Hero::Clip Hero::*clip;
};

constexpr FirePattern kFirePatterns[] = {
    {1, 1, 0, false, &Hero::m_gunShotClip},    // pistol
    {2, 1, 0, false, &Hero::m_rifleShotClip},  // assault rifle
    {4, Hero::SHOTGUN_NUM_PROJECTILES, Hero::SHOTGUN_SPREAD, false, &Hero::m_shotgunShotClip},
    {5, 1, 0, true, &Hero::m_sniperShotClip},  // rifle
    {7, 1, 0, false, &Hero::m_SMGShotClip},    // submachine gun
    {9, 1, Hero::MINIGUN_SPREAD, false, &Hero::m_minigunShotClip},
};

const FirePattern* PatternOf(int animType) {
  for (const FirePattern& p : kFirePatterns)
    if (p.animType == animType) return &p;
  return nullptr;
}

GameObject* MainCameraObject() {
  Camera* camera = Camera::Main();
  return camera ? camera->gameObject() : nullptr;
}

bool IsEnemyOrTomb(const GameObject* g) {
  return g && (g->CompareTag("Enemy") || g->CompareTag("Spawner"));
}

Vec3 AimPoint(const GameObject& g) {
  return g.transform().Position() + Vec3::Up() * Hero::AIM_HEIGHT;
}

// Masks of the hero's rays: the press ray passes through the hero and the enemies' bodies to
// reach their tap targets; sight lines pass through the hero and the tap targets to meet the
// bodies; the sensing test sees what ray casts see by default. Of all trigger volumes only the
// tap targets stop a press, and none stops a sight line: a grenade's blast volume or a bullet in
// flight must neither swallow a press nor hide the target.
uint32_t PressTriggers() {
  return Layers::GetMask({"EnemyTap"});
}
constexpr uint32_t kNoTriggers = 0;
uint32_t DefaultRaycastMask() {
  return ~Layers::GetMask({"Ignore Raycast"});
}

}  // namespace

uint32_t Hero::PressMask() {
  return ~Layers::GetMask({"Hero", "Enemy"});
}

uint32_t Hero::SightMask() {
  return ~Layers::GetMask({"Hero", "EnemyTap"});
}

void Hero::Awake() {
  mAudioSource = GetComponent<AudioSource>();
  anim = gameObject()->GetComponentInChildren<Animator>(true);
  navMeshAgent = GetComponent<NavMeshAgent>();
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->SetEnabled(true);
}

// ---- weapons and firing ----

void Hero::SetActiveWeapon(const Weapon& weapon) {
  m_currentWeapon = weapon;
  GameManager* gm = GameManager::get();
  gm->m_maxAmmo = weapon.m_maxAmmo;
  gm->m_ammo = gm->m_maxAmmo;

  if (GameObject* container = m_weaponsContainer.get()) {
    const std::string modelName = "Weapon_" + weapon.m_name;
    GameObject* model = nullptr;
    for (int i = 0; i < container->transform().ChildCount(); ++i) {
      GameObject* child = container->GetChild(i);
      bool active = child->Name() == modelName && !model;
      child->SetActive(active);
      if (active) model = child;
    }
    m_shootPoint = model ? model->FindChild("ShootPoint") : nullptr;
  }
  // During a throw the throwing animation goes on; the throw's end brings this weapon's set.
  if (throwsRunning_ == 0) SetAnimInt("WeaponType_int", weapon.m_animType);
  CanvasManager::get()->SetGunIcon(weapon.m_id - 1);
}

Transform& Hero::Muzzle() {
  GameObject* point = m_shootPoint.get();
  return point ? point->transform() : transform();
}

void Hero::Shoot() {
  GameManager* gm = GameManager::get();
  LevelStats::Count(&LevelStats::shots);
  if (const FirePattern* p = PatternOf(m_currentWeapon.m_animType)) {
    const Vec3 forward = transform().Forward();
    const Vec3 right = transform().Right();
    for (int i = 0; i < p->bullets; ++i) {
      Vec3 dir = forward;
      if (p->spread > 0)
        dir = (forward + right * Random::Range(-p->spread, p->spread)).Normalized();
      SpawnBullet(dir, p->perforating);
    }
    // One flash and one sound per step, also for the four shotgun pellets.
    if (GameObject* flash = m_explosionPrefab.get())
      GameObject::Instantiate(flash, Muzzle().Position(), Muzzle().Rotation());
    if (AudioSource* source = mAudioSource.get()) source->PlayOneShot(this->*(p->clip));
    gm->m_ammo -= 1;
    CanvasManager::get()->SetAmmoText(std::to_string(gm->m_ammo));
    if (gm->m_ammo <= 0) {
      SetAnimBool("Shoot_b", false);
      SetAnimBool("Reload_b", true);  // the reload animation calls ReloadGun at its end
    }
  }
  // Every weapon but the pistol is held with both hands while firing.
  if (m_currentWeapon.m_animType > 1) SetAnimHorizontality(0.5f);
  m_lastShotTime = Time::Now();
}

GameObject* Hero::SpawnBullet(Vec3 dir, bool perforating) {
  GameObject* bullet = PoolManager::get()->Take(PooledType::EBullet);
  if (!bullet) return nullptr;
  // The muzzle's rotation, even for a deviated direction.
  Transform& muzzle = Muzzle();
  bullet->transform().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
  if (Bullet* b = bullet->GetComponent<Bullet>()) {
    b->m_damage = m_currentWeapon.m_damage;
    b->m_direction = dir;
    b->m_perforating = perforating;
  }
  bullet->SetActive(true);
  return bullet;
}

void Hero::ReloadGun() {
  GameManager* gm = GameManager::get();
  gm->m_ammo = gm->m_maxAmmo;
  SetAnimBool("Reload_b", false);
  if (AudioSource* source = mAudioSource.get()) source->PlayOneShot(m_gunReloadClip);
}

// ---- grenades ----

namespace {

// One running throwing sequence. Throws may overlap (the grenade key pressed twice, or a weapon
// change during a throw): the throwing animation lasts until the last of them ends, and then the
// animation set of the weapon the hero carries comes back, never the throw's own. Ends with the
// sequence however it ends, also when its routine is stopped.
class ThrowInProgress {
 public:
  explicit ThrowInProgress(Hero& hero) : hero_(&hero) { hero.BeginThrow(); }
  ~ThrowInProgress() {
    if (Hero* h = hero_.get()) h->EndThrow();
  }
  ThrowInProgress(const ThrowInProgress&) = delete;
  ThrowInProgress& operator=(const ThrowInProgress&) = delete;

 private:
  Ref<Hero> hero_;
};

}  // namespace

void Hero::BeginThrow() {
  ++throwsRunning_;
  SetAnimInt("WeaponType_int", GRENADE_WEAPON_TYPE);
}

void Hero::EndThrow() {
  if (throwsRunning_ > 0 && --throwsRunning_ == 0)
    SetAnimInt("WeaponType_int", m_currentWeapon.m_animType);
}

Routine Hero::StartGrenadeLaunchment() {
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->Stop();
  // The routine may run on another component (the input manager): the hero may be gone when
  // it ends.
  ThrowInProgress sequence(*this);
  co_await WaitForSeconds{GRENADE_THROW_TIME};
  // The agent stays stopped: the hero waits for the next press on the ground.
}

void Hero::ThrowGrenade() {
  GameObject* prefab = m_grenadePrefab.get();
  if (!prefab) return;
  GameObject* point = m_grenadeLaunchPoint.get();
  Transform& from = point ? point->transform() : transform();
  GameObject* grenade = GameObject::Instantiate(prefab, from.Position(), from.Rotation());
  if (!grenade) return;
  if (Rigidbody* rb = grenade->GetComponent<Rigidbody>())
    rb->AddForce(transform().Forward() * GRENADE_THROW_FORCE, ForceMode::Impulse);
}

// ---- damage and death ----

bool Hero::GetDamage(float damage) {
  if (m_invulnerable || m_dead) return false;
  // A won level is over: a zombie still about (one a destroyed tomb released just before the
  // win) must not kill the hero on the level-won panel, which would count the won level as lost
  // and reset the saved progress when the player quits.
  if (const GameManager* gm = GameManager::get(); gm && gm->m_levelFinished) return false;
  if (GameObject* camera = MainCameraObject()) {
    if (CameraShake* shake = camera->GetComponent<CameraShake>()) {
      shake->SetEnabled(true);
      shake->shakeDuration = DAMAGE_CAMSHAKE_DURATION;
    }
  }
  CanvasManager* canvas = CanvasManager::get();
  canvas->SplashDamage();
  m_health -= damage;
  canvas->RemoveHPHearth();
  if (m_health <= 0) {
    Die();
  } else if (m_health <= 1) {
    m_invulnerable = true;
    Invoke("SetVulnerable", DAMAGE_INVULNERABILITY_DURATION);
    // The first hit costs the soldier a visible part of his outfit for the rest of the level.
    if (GameObject* model = gameObject()->GetChild(0))
      if (GameObject* part = model->FindChild("JungleCommando_mesh")) part->SetActive(false);
  }
  return true;
}

void Hero::Die() {
  SetAnimBool("Death_b", true);
  SetAnimBool("Shoot_b", false);
  SetAnimBool("Reload_b", false);
  m_dead = true;
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->Stop();
  CanvasManager::get()->ShowGameOver();
  if (SoundManager* sm = SoundManager::get()) sm->SetMusicVolume(0.5f);
  GameManager* gm = GameManager::get();
  // The gold earned in a lost level is kept.
  Prefs::SetInt(PrefKeys::GOLD, gm->m_gold);
  gm->Invoke("SetLevelFinished", LEVEL_FINISHED_DELAY);
}

// ---- movement and targeting ----

void Hero::CheckRayCastTargetedEnemy() {
  enemyClicked = false;
  // The dead lie still: a press on the play field neither walks nor aims them.
  if (m_dead) return;
  Camera* camera = ViewCamera.get();
  if (!camera) return;
  const Ray ray = camera->ScreenPointToRay(Input::MousePosition());
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, RAY_LENGTH, PressMask(), PressTriggers()))
    return;

  GameObject* pressed = hit.gameObject;
  if (pressed->CompareTag("EnemyTap") || pressed->CompareTag("Spawner")) {
    // An enemy's tap target sits on a direct child of the enemy's root.
    if (pressed->CompareTag("EnemyTap")) {
      Transform* parent = pressed->transform().Parent();
      if (parent) pressed = parent->gameObject();
    }
    PressOnEnemy(*pressed);
  }
  // The ground, a wall, anything else, or an enemy with nothing at all in the way.
  if (!enemyClicked) WalkTo(hit.point);
}

bool Hero::PressOnEnemy(GameObject& pressed) {
  const Vec3 from = transform().Position();
  const Vec3 dir = AimPoint(pressed) - from;
  RaycastHit sight;
  if (!Physics::Raycast(from, dir, sight, RAY_LENGTH, SightMask(), kNoTriggers)) return false;

  GameManager* gm = GameManager::get();
  SoundManager* sm = SoundManager::get();
  Ref<GameObject> effect;
  Clip clip;
  // Any enemy or tomb met first counts as a clear view of the pressed one.
  if (IsEnemyOrTomb(sight.gameObject)) {
    targetedEnemy = &pressed;
    effect = gm->m_attacParticlesPrefab;
    if (sm) clip = sm->m_attackClip;
  } else {
    effect = gm->m_enemyUnreachablePrefab;
    if (sm) clip = sm->m_unreachableClip;
  }
  enemyClicked = true;
  if (const GameObject* prefab = effect.get()) {
    GameObject* copy = GameObject::Instantiate(prefab, &pressed.transform());
    Vec3 p = copy->transform().LocalPosition();
    p.y += TARGET_EFFECT_HEIGHT;
    copy->transform().SetLocalPosition(p);
  }
  if (sm) sm->PlaySFX(clip);
  return true;
}

void Hero::WalkTo(Vec3 point) {
  if (point.y >= WALL_TOP_HEIGHT) point.y -= WALL_TOP_DROP;
  if (NavMeshAgent* agent = navMeshAgent.get()) {
    agent->SetDestination(point);
    // A grenade throw may have stopped the agent.
    agent->Resume();
  }
  GameManager* gm = GameManager::get();
  if (const GameObject* prefab = gm->m_clickParticlesPrefab.get())
    GameObject::Instantiate(prefab, point + Vec3::Up() * CLICK_PARTICLES_HEIGHT, Quat::Identity());
  if (SoundManager* sm = SoundManager::get()) sm->PlaySFX(sm->m_tapClip);
}

Transform* Hero::GetTargetedEnemy() const {
  GameObject* g = targetedEnemy.get();
  return g ? &g->transform() : nullptr;
}

void Hero::SetTargetedEnemy(Transform* tf) {
  targetedEnemy = tf ? tf->gameObject() : nullptr;
}

Vec3 Hero::FindRandomPointAround(float radius) const {
  const Vec2 c = Random::InsideUnitCircle() * radius;
  return transform().Position() + Vec3{c.x, c.y, 0};
}

void Hero::Update() {
  if (m_dead) return;
  if (Time::Now() > m_lastShotTime + STEADY_AIM_TIME) SetAnimHorizontality(0);

  GameObject* target = targetedEnemy.get();
  NavMeshAgent* agent = navMeshAgent.get();
  if (target) {
    const Vec3 from = transform().Position();
    RaycastHit sight;
    if (Physics::Raycast(from, AimPoint(*target) - from, sight, RAY_LENGTH, SightMask(),
                        kNoTriggers)) {
      const bool clear = IsEnemyOrTomb(sight.gameObject);
      if (clear) transform().LookAt(target->transform().Position());
      SetAnimBool("Shoot_b", clear);
      // While he aims, the hero keeps facing his target as he walks (he fires over his
      // shoulder); otherwise the agent would turn him towards where he walks.
      if (agent) agent->updateRotation = !clear;
    }
    // Nothing hit at all: "Shoot_b" keeps its value.
  } else if (agent) {
    agent->updateRotation = true;
  }
  Animator* a = anim.get();
  if (agent && a)
    a->SetFloat("Speed_f", agent->speed > 0 ? agent->Velocity().Length() / agent->speed : 0);
  if (!target) SetAnimBool("Shoot_b", false);
}

void Hero::LateUpdate() {
  Camera* camera = ViewCamera.get();
  if (!camera) return;
  // After everything has moved this frame (the agents walk in the frame's update), so the
  // offset holds in every drawn frame: following in the 50 Hz physics step while frames come at
  // 60 Hz or more made the view judder against the walking hero. The camera's rig (its parent)
  // follows when it has one, so that a shake of the camera itself rides along.
  Transform& camTransform = camera->transform();
  Transform& t = camTransform.Parent() ? *camTransform.Parent() : camTransform;
  const Vec3 at = transform().Position();
  t.SetPosition(at + CAMERA_OFFSET);
  t.LookAt(at);
}

void Hero::OnTriggerEnter(Collider& other) {
  AutoTarget(other);
}

void Hero::OnTriggerStay(Collider& other) {
  AutoTarget(other);
}

void Hero::AutoTarget(Collider& other) {
  if (!m_autoShoot || m_dead) return;
  GameObject* o = other.gameObject();
  bool candidate = o->CompareTag("Spawner");
  if (o->CompareTag("Enemy")) {
    const Enemy* enemy = o->GetComponent<Enemy>();
    candidate = enemy && !enemy->m_dead;
  }
  if (!candidate) return;
  const Vec3 from = Muzzle().Position();
  RaycastHit hit;
  if (!Physics::Raycast(from, AimPoint(*o) - from, hit, RAY_LENGTH, DefaultRaycastMask(),
                       kNoTriggers))
    return;
  if (!IsEnemyOrTomb(hit.gameObject)) return;
  // The first enemy or tomb on the line becomes the target, which may not be the one tested.
  targetedEnemy = hit.gameObject;
  transform().LookAt(AimPoint(*o));
  SetAnimBool("Shoot_b", true);
}

// ---- animation ----

void Hero::SetAnimSpeed(float speed) {
  if (Animator* a = anim.get()) a->speed = speed;
}

void Hero::SetAnimHorizontality(float val) {
  if (Animator* a = anim.get()) a->SetFloat("Body_Horizontal_f", val);
}

void Hero::SetAnimVerticality(float val) {
  if (Animator* a = anim.get()) a->SetFloat("Body_Vertical_f", val);
}

void Hero::SetAnimBool(const char* name, bool value) {
  if (Animator* a = anim.get()) a->SetBool(name, value);
}

void Hero::SetAnimInt(const char* name, int value) {
  if (Animator* a = anim.get()) a->SetInt(name, value);
}

void Hero::Reflect(Fields& f) {
  f("m_autoShoot", m_autoShoot);
  f("ViewCamera", ViewCamera);
  f("mAudioSource", mAudioSource);
  f("anim", anim);
  f("navMeshAgent", navMeshAgent);
  f("targetedEnemy", targetedEnemy);
  f("enemyClicked", enemyClicked);
  f("m_lastShotTime", m_lastShotTime);
  f("m_explosionPrefab", m_explosionPrefab);
  f("m_grenadePrefab", m_grenadePrefab);
  f("m_grenadeLaunchPoint", m_grenadeLaunchPoint);
  f("m_shootPoint", m_shootPoint);
  f("m_weaponsContainer", m_weaponsContainer);
  f("m_currentWeapon", m_currentWeapon);
  f("m_gunShotClip", m_gunShotClip);
  f("m_SMGShotClip", m_SMGShotClip);
  f("m_shotgunShotClip", m_shotgunShotClip);
  f("m_sniperShotClip", m_sniperShotClip);
  f("m_rifleShotClip", m_rifleShotClip);
  f("m_minigunShotClip", m_minigunShotClip);
  f("m_gunReloadClip", m_gunReloadClip);
  f("m_health", m_health);
  f("m_dead", m_dead);
  f("m_invulnerable", m_invulnerable);
  f("m_grenades", m_grenades);
  f("m_drugs", m_drugs);
  f("m_medkits", m_medkits);
  // Animation moments, timers and debugging.
  f.method("Shoot", &Hero::Shoot);
  f.method("ReloadGun", &Hero::ReloadGun);
  f.method("ThrowGrenade", &Hero::ThrowGrenade);
  f.method("SetVulnerable", &Hero::SetVulnerable);
  f.method("SetInvulnerable", &Hero::SetInvulnerable);
  f.method("Die", &Hero::Die);
  f.method("CheckRayCastTargetedEnemy", &Hero::CheckRayCastTargetedEnemy);
}

}  // namespace ts
