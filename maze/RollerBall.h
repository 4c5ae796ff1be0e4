#pragma once
// A ball rolled by torque through a maze: the "Horizontal" and "Vertical" controls spin it, the
// "Jump" control throws it up, a camera trails it without passing through walls, impacts and
// collected coins sound, and objects tagged "Coin" that it touches are collected.
//
// The ball's object carries its Rigidbody, its collider and an AudioSource. The impact sound is
// played as loud as the impact is fast (the source caps it at full volume).
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

namespace ts {

class RollerBall : public Component {
  TS_COMPONENT(RollerBall)

 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static constexpr float TORQUE = 10.0f;
  static constexpr Vec3 JUMP_FORCE{0, 200, 0};
  // Where the camera rests relative to the ball: up 4, back 2.
  static constexpr Vec3 CAMERA_OFFSET{0, 4, -2};
  // Landings faster than this (upward relative speed) sound; slower ones are silent.
  static constexpr float LANDING_SOUND_SPEED = 0.5f;
  // Other impacts sound when faster than this.
  static constexpr float IMPACT_SOUND_SPEED = 2.0f;

  Ref<GameObject> ViewCamera;
  Clip JumpSound;
  Clip HitSound;
  Clip CoinSound;
  Ref<Rigidbody> mRigidBody;
  Ref<AudioSource> mAudioSource;
  bool mFloorTouched = false;

  // Coins collected since the ball was created.
  int CoinsCollected() const { return coinsCollected_; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void Reflect(Fields& f) override;

 private:
  void PlayHit(float speed);
  void FollowWithCamera();

  // A press of "Jump" seen in a frame waits for the next physics step: a frame may run no step
  // at all, or several.
  bool jumpRequested_ = false;
  // Floor pieces touched right now: rolling from one tile onto the next enters the new one
  // before it leaves the old one.
  int floorContacts_ = 0;
  int coinsCollected_ = 0;
};

}  // namespace ts
