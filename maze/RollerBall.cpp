/*
 * Turns controls and physics contacts into the ball's motion, sounds and coin count. Start looks
 * up the body and audio source that the other methods use. Update notes a jump press, and
 * FixedUpdate applies torque, uses up the press and then moves the camera. The collision callbacks
 * count floor contacts, which decide whether the next physics step may jump.
 */
#include "maze/RollerBall.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace ts {

void RollerBall::Start() {
  mRigidBody = GetComponent<Rigidbody>();
  mAudioSource = GetComponent<AudioSource>();
}

void RollerBall::Update() {
  if (Input::GetButtonDown("Jump")) jumpRequested_ = true;
}

void RollerBall::FixedUpdate() {
  if (Rigidbody* body = mRigidBody.get()) {
    if (Input::GetButton("Horizontal"))
      body->AddTorque(Vec3{0, 0, -1} * Input::GetAxis("Horizontal") * TORQUE);
    if (Input::GetButton("Vertical"))
      body->AddTorque(Vec3{1, 0, 0} * Input::GetAxis("Vertical") * TORQUE);
    // Jumps push off the floor: a ball in the air cannot climb over the walls by jumping again.
    if (jumpRequested_ && mFloorTouched) {
      AudioSource* source = mAudioSource.get();
      if (source && JumpSound) source->PlayOneShot(JumpSound);
      body->AddForce(JUMP_FORCE);
    }
  }
  // Cleared even when no jump took place, so a press made in the air is dropped and does not fire
  // on landing.
  jumpRequested_ = false;
  FollowWithCamera();
}

void RollerBall::FollowWithCamera() {
  GameObject* camera = ViewCamera.get();
  if (!camera) return;
  const Vec3 ball = transform().Position();
  const Vec3 rest = ball + CAMERA_OFFSET;
  // A wall between the ball and the resting point pulls the camera in to the wall's face.
  RaycastHit hit;
  Transform& t = camera->transform();
  t.SetPosition(Physics::Linecast(ball, rest, hit) ? hit.point : rest);
  // Aimed after the move, because the viewing direction depends on where the camera ended up.
  t.LookAt(ball);
}

void RollerBall::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Floor")) {
    ++floorContacts_;
    mFloorTouched = true;
    // Only the vertical part decides whether a floor contact sounds, while the full speed sets the
    // volume. Rolling onto the next tile with a relative velocity of (3, 0.2, 0) stays silent,
    // although its length is above IMPACT_SOUND_SPEED.
    if (collision.relativeVelocity.y > LANDING_SOUND_SPEED)
      PlayHit(collision.relativeVelocity.Length());
    return;
  }
  const float speed = collision.relativeVelocity.Length();
  if (speed > IMPACT_SOUND_SPEED) PlayHit(speed);
}

void RollerBall::OnCollisionExit(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Floor")) return;
  // Never drops below zero, so an exit without a counted enter cannot spoil later counts. With two
  // tiles touched, leaving one gives 1 and the ball can still jump.
  floorContacts_ = std::max(0, floorContacts_ - 1);
  mFloorTouched = floorContacts_ > 0;
}

void RollerBall::PlayHit(float speed) {
  AudioSource* source = mAudioSource.get();
  if (source && HitSound) source->PlayOneShot(HitSound, speed);
}

void RollerBall::OnTriggerEnter(Collider& other) {
  GameObject* coin = other.gameObject();
  if (!coin || !coin->CompareTag("Coin") || !coin->ActiveSelf()) return;
  AudioSource* source = mAudioSource.get();
  if (source && CoinSound) source->PlayOneShot(CoinSound);
  // Switched off at once, so that no further contact in this frame collects it again.
  coin->SetActive(false);
  GameObject::Destroy(coin);
  ++coinsCollected_;
}

void RollerBall::Reflect(Fields& f) {
  f("ViewCamera", ViewCamera);
  f("JumpSound", JumpSound);
  f("HitSound", HitSound);
  f("CoinSound", CoinSound);
  f("mRigidBody", mRigidBody);
  f("mAudioSource", mAudioSource);
  f("mFloorTouched", mFloorTouched);
}

}  // namespace ts
