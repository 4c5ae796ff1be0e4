/*
 * Assembles the hero: the soldier model and a trigger sphere as children of the root, then
 * movement, sound, animation and physics on the root itself. The Hero component goes on last and
 * is handed the weapon container and launch point that the model builder returned.
 */
#include "content/hero/HeroObject.h"

#include <algorithm>
#include <string>

#include "combat/Hero.h"
#include "content/models/HeroAnimations.h"
#include "content/models/SoldierModel.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace ts {

namespace {
constexpr int kPreferredLayer = 8;
}  // namespace

int HeroObject::Layer() {
  // A negative answer from Layers is raised to 0, so the result is usable as a layer number.
  return std::max(0, Layers::Ensure(LAYER, kPreferredLayer));
}

Hero* HeroObject::Create(Scene& scene, Vec3 position) {
  GameObject* root = scene.CreateObject(NAME);
  root->SetTag("Hero");
  root->transform().SetPosition(position);

  SoldierModel::Parts soldier = SoldierModel::Build(scene, &root->transform());
  // Model and sensor have to exist before the recursive layer call below, which can only reach
  // children already attached.
  GameObject* sensorObject = scene.CreateObject(SENSOR_NAME, &root->transform());
  auto* sensor = sensorObject->AddComponent<SphereCollider>();
  sensor->isTrigger = true;
  sensor->radius = SENSOR_RADIUS;
  sensor->center = {0, HEIGHT / 2, 0};
  // Everything of the hero is on its layer, so that its own rays pass through it.
  root->SetLayerRecursively(Layer());

  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->speed = SPEED;
  agent->angularSpeed = ANGULAR_SPEED;
  agent->acceleration = ACCELERATION;
  agent->stoppingDistance = STOPPING_DISTANCE;
  agent->radius = AGENT_RADIUS;
  agent->height = HEIGHT;
  root->AddComponent<AudioSource>();
  root->AddComponent<Animator>()->controller = HeroAnimations::Controller();
  auto* body = root->AddComponent<CapsuleCollider>();
  body->radius = 0.35f;
  body->height = HEIGHT;
  // The root's origin is at the feet, so a centre at half the height makes the capsule stand on
  // the ground.
  body->center = {0, HEIGHT / 2, 0};
  auto* rb = root->AddComponent<Rigidbody>();
  // Physics neither pushes nor drops the hero; the agent does the moving.
  rb->isKinematic = true;
  rb->useGravity = false;

  Hero* hero = root->AddComponent<Hero>();
  hero->m_weaponsContainer = soldier.weapons;
  hero->m_grenadeLaunchPoint = soldier.grenadeLaunchPoint;
  // Starts the hero at full health.
  hero->m_health = Hero::MAX_HEALTH;
  return hero;
}

}  // namespace ts
