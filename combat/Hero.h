#pragma once
// The player's soldier: walking to a pressed point on the navigation mesh, picking a pressed
// enemy or tomb as its target (or, with m_autoShoot, one that enters its sensing trigger
// volume), turning to the target and aiming while it is in sight, moving the follow camera and
// keeping the animation parameters current; the consumable stock loaded from the preference
// store, the active weapon and its model, firing (bullets from the pool, muzzle flash, shot
// sound, ammunition and reload), the grenade throw, and taking hits and dying. Its animation
// controller calls Shoot, ReloadGun and ThrowGrenade at the shot, reload and release moments of
// its clips; the hero never fires on a timer of its own.
#include <cstdint>
#include <memory>

#include "game/Weapon.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshAgent.h"

namespace ts {

class Camera;

class Hero : public Component {
  TS_COMPONENT(Hero)

 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static constexpr float STEADY_AIM_TIME = 8.0f;
  static constexpr int SHOTGUN_NUM_PROJECTILES = 4;
  static constexpr float SHOTGUN_SPREAD = 0.2f;
  static constexpr float MINIGUN_SPREAD = 0.35f;
  static constexpr float DAMAGE_CAMSHAKE_DURATION = 0.5f;
  static constexpr float DAMAGE_INVULNERABILITY_DURATION = 5.0f;
  static constexpr float GRENADE_THROW_FORCE = 15.0f;
  static constexpr int MAX_HEALTH = 2;
  // Seconds the throwing animation runs before the weapon's animation set comes back.
  static constexpr float GRENADE_THROW_TIME = 1.5f;
  // "WeaponType_int" of the throwing animation.
  static constexpr int GRENADE_WEAPON_TYPE = 10;
  // Seconds after death at which the level counts as finished.
  static constexpr float LEVEL_FINISHED_DELAY = 3.0f;
  // Length of every ray the hero casts for presses, aiming and automatic targeting.
  static constexpr float RAY_LENGTH = 100.0f;
  // An object's aim point is its position raised by this much.
  static constexpr float AIM_HEIGHT = 1.0f;
  // The layers the hero's press ray and sight lines see (the bot aims with the same ones).
  static uint32_t PressMask();
  static uint32_t SightMask();
  // A pressed point this high is the top of a wall; the walk goes to the point this much lower.
  static constexpr float WALL_TOP_HEIGHT = 2.0f;
  static constexpr float WALL_TOP_DROP = 2.9f;
  // Heights of the press effects: the tap effect over the floor, the attack and unreachable
  // effects over the pressed enemy or tomb (in its own space).
  static constexpr float CLICK_PARTICLES_HEIGHT = 0.1f;
  static constexpr float TARGET_EFFECT_HEIGHT = 2.0f;
  // Where the follow camera stays: (up * 6 + back * 3) * 2 from the hero.
  static constexpr Vec3 CAMERA_OFFSET{0, 12, -6};

  bool m_autoShoot = false;              // automatic targeting from the sensing trigger volume
  Ref<Camera> ViewCamera;                // follow camera; presses are ray-cast through it
  Ref<AudioSource> mAudioSource;         // found on the hero at creation
  Ref<Animator> anim;                    // found on the hero or below it at creation
  Ref<NavMeshAgent> navMeshAgent;        // found on the hero at creation and enabled
  Ref<GameObject> targetedEnemy;         // an enemy or a tomb, or none
  bool enemyClicked = false;             // the press being classified picked an enemy or tomb
  float m_lastShotTime = 0;              // game time of the last firing step
  Ref<GameObject> m_explosionPrefab;     // muzzle flash
  Ref<GameObject> m_grenadePrefab;       // a thrown grenade
  Ref<GameObject> m_grenadeLaunchPoint;  // where grenades leave the hand
  Ref<GameObject> m_shootPoint;          // muzzle of the active weapon model
  Ref<GameObject> m_weaponsContainer;    // parent of the "Weapon_<name>" models
  Weapon m_currentWeapon;
  Clip m_gunShotClip;
  Clip m_SMGShotClip;
  Clip m_shotgunShotClip;
  Clip m_sniperShotClip;
  Clip m_rifleShotClip;
  Clip m_minigunShotClip;
  Clip m_gunReloadClip;
  float m_health = 2;
  bool m_dead = false;
  bool m_invulnerable = false;
  int m_grenades = 0;
  int m_drugs = 0;
  int m_medkits = 0;

  // Makes `weapon` active: magazine size and a full magazine in GameManager, only its model
  // shown, the muzzle point taken from the model's child "ShootPoint", its animation set and
  // its HUD icon.
  void SetActiveWeapon(const Weapon& weapon);
  // One firing step of the active weapon: its bullets, one muzzle flash, one shot sound and one
  // unit of ammunition; an empty magazine starts the reload.
  void Shoot();
  // A bullet from the pool at the muzzle, flying along `dir`; nullptr when the pool gives none.
  GameObject* SpawnBullet(Vec3 dir, bool perforating);
  // Full magazine again (the reload animation's end).
  void ReloadGun();

  // The throwing sequence, run by the caller: the hero stops and plays the throw for 1.5 s.
  Routine StartGrenadeLaunchment();
  // Releases a grenade from the launch point, thrown along the hero's forward direction.
  void ThrowGrenade();
  // A throwing sequence begins or ends (the sequence calls these).
  void BeginThrow();
  void EndThrow();

  // A hit (an enemy's bite). False when refused: invulnerable or dead.
  bool GetDamage(float damage);
  void Die();
  void SetVulnerable() { m_invulnerable = false; }
  void SetInvulnerable() { m_invulnerable = true; }

  // Playback speed of the animation controller (and so of the fire rate).
  void SetAnimSpeed(float speed);
  // Upper-body pose "Body_Horizontal_f": 0 relaxed, 0.5 aiming a two-handed weapon.
  void SetAnimHorizontality(float val);
  // Upper-body vertical pose "Body_Vertical_f".
  void SetAnimVerticality(float val);

  // A press on the play field: casts a ray through ViewCamera at the pointer and either picks
  // the pressed enemy or tomb as the target (when the hero can see one), shows that it cannot
  // be reached (a wall in between), or walks to the pressed point. A dead hero ignores it.
  void CheckRayCastTargetedEnemy();
  Transform* GetTargetedEnemy() const;
  void SetTargetedEnemy(Transform* tf);
  // The hero's position plus a random point inside a circle of `radius` in the x-y plane.
  Vec3 FindRandomPointAround(float radius) const;

  void Awake() override;
  // Aiming at the target while it is in sight, and the animation parameters.
  void Update() override;
  // The follow camera, after everything has moved in the frame.
  void LateUpdate() override;
  // Automatic targeting from the sensing trigger volume.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void Reflect(Fields& f) override;

 private:
  void SetAnimBool(const char* name, bool value);
  void SetAnimInt(const char* name, int value);
  void AutoTarget(Collider& other);
  // A press on an enemy or tomb `pressed`: the target when the hero can see one, else the
  // unreachable effect; false when nothing at all is in the way (the press counts as ground).
  bool PressOnEnemy(GameObject& pressed);
  void WalkTo(Vec3 point);
  // The muzzle, or the hero itself while no weapon model gives one.
  Transform& Muzzle();

  int throwsRunning_ = 0;  // throwing sequences under way
};

}  // namespace ts
