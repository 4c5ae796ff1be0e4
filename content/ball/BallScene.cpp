/*
 * Assembles the ball scene in code: light, backdrop, camera, maze, touch controls, ball, course
 * and coin counter. The order of creation matters, since later objects are wired to earlier ones
 * and the course relies on the maze object coming first. Build only creates and connects; the maze
 * and its coins appear when BallCourse wakes.
 */
#include "content/ball/BallScene.h"

#include "content/audio/SoundNames.h"
#include "content/ball/BallCourse.h"
#include "content/ball/BallModels.h"
#include "content/ball/CoinCounter.h"
#include "content/ball/TouchControls.h"
#include "content/hero/HeroCamera.h"
#include "content/hero/MoonLight.h"
#include "content/hero/NightBackdrop.h"
#include "content/maze/MazeObject.h"
#include "maze/MazeSpawner.h"
#include "maze/RollerBall.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {

// Asks before loading, so a sound that is not there gives a null clip and the scene is still
// built.
std::shared_ptr<const AudioClip> Clip(const char* path) {
  return AudioClips::Has(path) ? AudioClips::Load(path) : nullptr;
}

GameObject* AddCamera(Scene& scene) {
  GameObject* g = scene.CreateObject("MainCamera");
  g->SetTag("MainCamera");
  // The ball is created above the origin, so the bare offset already places the camera relative to
  // it.
  g->transform().SetPosition(RollerBall::CAMERA_OFFSET);
  g->transform().LookAt({});
  auto* camera = g->AddComponent<Camera>();
  camera->fieldOfView = 70.0f;
  // The camera may be pulled in close to a wall.
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 200.0f;
  camera->clearColor = HeroCamera::CLEAR_COLOR;
  return g;
}

RollerBall* AddBall(Scene& scene, GameObject* camera) {
  GameObject* g = scene.CreateObject(BallScene::BALL_NAME);
  // A provisional place, one radius above y = 0; BallCourse::Awake moves the ball to the centre of
  // the first cell.
  g->transform().SetPosition({0, BallModels::BALL_RADIUS, 0});
  g->AddComponent<MeshRenderer>(BallModels::Ball(), BallModels::BallMaterial());
  auto* body = g->AddComponent<Rigidbody>();
  body->mass = 1.0f;
  // A little rolling resistance, so the ball can be steered through the corridors.
  body->drag = 0.3f;
  body->angularDrag = 0.8f;
  auto* shape = g->AddComponent<SphereCollider>();
  // The same constant sizes the mesh and the collider, so the ball touches the floor where it is
  // seen to.
  shape->radius = BallModels::BALL_RADIUS;
  shape->material.friction = 0.8f;
  g->AddComponent<AudioSource>();
  RollerBall* ball = g->AddComponent<RollerBall>();
  ball->ViewCamera = camera;
  ball->JumpSound = Clip(SoundNames::BALL_JUMP);
  ball->HitSound = Clip(SoundNames::BALL_HIT);
  ball->CoinSound = Clip(SoundNames::BALL_COIN);
  return ball;
}

}  // namespace

void BallScene::Build(Scene& scene) {
  MoonLight::Create(scene);
  NightBackdrop::Create(scene);
  GameObject* camera = AddCamera(scene);
  GameObject* maze = MazeObject::Create(scene);
  // Before the ball: a jump pressed on the screen reaches the ball in the same frame.
  TouchControls::Create(scene);
  RollerBall* ball = AddBall(scene, camera);
  BallCourse* course = scene.CreateObject("BallCourse")->AddComponent<BallCourse>();
  // Both references must be set before the course's Awake runs: without m_maze it returns at once,
  // and without m_ball the ball stays where AddBall put it.
  course->m_maze = maze->GetComponent<MazeSpawner>();
  course->m_ball = ball;
  CoinCounter::Create(scene, course, ball);
}

}  // namespace ts
