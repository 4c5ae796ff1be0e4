// Copies take what a component stores and none of what it is doing: a copy of a live object, in
// the middle of moving, walking, emitting and animating, starts afresh and then works on its own.
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "tests/navigation/GridMaze.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

// Builds a small scene with a navigation surface, a creature and a physics crate, and runs it for
// half a second so that each has live state. It then instantiates copies through component
// pointers and compares stored settings with runtime state before any further frame runs. A second
// half second drives originals and copies side by side. The live-state assertions must come before
// the copying, because a check that a copy is idle proves nothing if the original was idle too.
class LiveCopyTest : public test::SceneFixture {};

// The keys turn "Arm" from 0 to -90 degrees and back over one second, so the last pose equals the
// first and a repeat has no jump.
std::shared_ptr<AnimatorController> SwingController() {
  auto swing = std::make_shared<AnimationClip>("swing", 1.0f, true);
  swing->AddRotationKey("Arm", 0, Vec3{0, 0, 0});
  swing->AddRotationKey("Arm", 0.5f, Vec3{-90, 0, 0});
  swing->AddRotationKey("Arm", 1, Vec3{0, 0, 0});
  auto ctrl = std::make_shared<AnimatorController>("swing");
  ctrl->AddState(0, "Swing", swing);
  return ctrl;
}

TEST_F(LiveCopyTest, ACopyOfALiveObjectStartsAfreshAndWorksOnItsOwn) {
  test::GridMaze maze = test::GridMaze::Closed(1, 4);
  // Opening every east side turns the single row of four cells into one corridor, so an agent can
  // walk from cell (0, 0) to (0, 3).
  std::fill(maze.eastOpen.begin(), maze.eastOpen.end(), 1);
  NavMeshSurface* surface = nullptr;
  NavMeshAgent* agent = nullptr;
  Rigidbody* body = nullptr;
  Load([&](Scene& s) {
    surface = s.CreateObject("Level")->AddComponent<NavMeshSurface>();
    surface->agentRadius = 0.4f;
    surface->BuildNavMesh(maze.Geometry());
    GameObject* creature = s.CreateObject("Creature");
    creature->transform().SetPosition(maze.CellCenter(0, 0));
    // The child's name has to match the "Arm" used in the clip's rotation keys.
    s.CreateObject("Arm", &creature->transform());
    agent = creature->AddComponent<NavMeshAgent>();
    agent->speed = 2;
    Animator* anim = creature->AddComponent<Animator>();
    anim->controller = SwingController();
    anim->speed = 1.5f;
    ParticleSystem* sparks = creature->AddComponent<ParticleSystem>();
    // With automatic play off, only an explicit Play() starts emission, so a copy found playing
    // could only have taken that state from its original.
    sparks->playOnAwake = false;
    sparks->loop = true;
    sparks->emissionRate = 20;
    GameObject* crate = s.CreateObject("Crate");
    crate->transform().SetPosition({0, 30, 0});
    body = crate->AddComponent<Rigidbody>();
    body->mass = 3;
    crate->AddComponent<BoxCollider>();
  });
  Animator* anim = agent->GetComponent<Animator>();
  ParticleSystem* sparks = agent->GetComponent<ParticleSystem>();
  agent->SetDestination(maze.CellCenter(0, 3));
  sparks->Play();
  body->SetVelocity({4, 0, 0});
  RunFor(0.5);
  ASSERT_TRUE(agent->HasDestination());
  ASSERT_TRUE(sparks->IsPlaying());
  ASSERT_GT(sparks->ParticleCount(), 0u);
  // Half a second at speed 1.5 on a one-second clip gives about 0.75, so 0.6 leaves some margin.
  ASSERT_GT(anim->NormalizedTime(0), 0.6f);
  ASSERT_NEAR(body->Velocity().x, 4, 0.1f);
  ASSERT_NE(surface->Mesh(), nullptr);

  // Instantiate returns the copy's component of the type passed in; the copied siblings are then
  // reached through GetComponent.
  NavMeshSurface* surfaceCopy = GameObject::Instantiate(surface, Vec3{}, Quat::Identity());
  NavMeshAgent* agentCopy = GameObject::Instantiate(agent, maze.CellCenter(0, 1), Quat::Identity());
  // The copy is placed 20 units away in z, clear of the original crate, which drifts along x.
  Rigidbody* bodyCopy = GameObject::Instantiate(body, Vec3{0, 30, 20}, Quat::Identity());
  ASSERT_TRUE(surfaceCopy && agentCopy && bodyCopy);
  Animator* animCopy = agentCopy->GetComponent<Animator>();
  ParticleSystem* sparksCopy = agentCopy->GetComponent<ParticleSystem>();
  ASSERT_TRUE(animCopy && sparksCopy);

  // What the components store came along …
  EXPECT_EQ(surfaceCopy->agentRadius, 0.4f);
  EXPECT_EQ(agentCopy->speed, 2);
  // Pointer equality: both animators share one controller, while each keeps its own playback time.
  EXPECT_EQ(animCopy->controller, anim->controller);
  EXPECT_EQ(animCopy->speed, 1.5f);
  EXPECT_EQ(sparksCopy->emissionRate, 20);
  EXPECT_EQ(bodyCopy->mass, 3);
  // … and what they were doing did not.
  EXPECT_EQ(surfaceCopy->Mesh(), nullptr);
  // Two means the copied agent registered itself beside the original, not in its place.
  EXPECT_EQ(SceneManager::Active()->System<Navigation>().AgentCount(), 2);
  EXPECT_TRUE(agentCopy->InCrowd());
  EXPECT_FALSE(agentCopy->HasDestination());
  EXPECT_FALSE(sparksCopy->IsPlaying());
  EXPECT_EQ(sparksCopy->ParticleCount(), 0u);
  EXPECT_EQ(animCopy->NormalizedTime(0), 0);
  EXPECT_EQ(bodyCopy->Velocity(), Vec3{});
  // The originals go on as they were.
  EXPECT_TRUE(agent->HasDestination());
  EXPECT_TRUE(sparks->IsPlaying());
  EXPECT_NE(surface->Mesh(), nullptr);

  // The copies work, each on its own.
  agentCopy->SetDestination(maze.CellCenter(0, 3));
  sparksCopy->Play();
  const float copyStartX = agentCopy->transform().Position().x;
  const float copyStartY = bodyCopy->transform().Position().y;
  const float animTime = anim->NormalizedTime(0);
  RunFor(0.5);
  // At speed 2 the agent can cover at most about 1 unit in this time; 0.3 allows for getting up to
  // speed.
  EXPECT_GT(agentCopy->transform().Position().x, copyStartX + 0.3f);
  EXPECT_GT(sparksCopy->ParticleCount(), 0u);
  EXPECT_NEAR(animCopy->NormalizedTime(0), 0.75f, 0.05f);
  // The time is not wrapped at the clip's end: the original goes from about 0.75 to about 1.5.
  EXPECT_NEAR(anim->NormalizedTime(0), animTime + 0.75f, 0.05f);
  EXPECT_LT(bodyCopy->transform().Position().y, copyStartY - 0.5f) << "falls from rest";
  EXPECT_NEAR(bodyCopy->Velocity().x, 0, 1e-3f);
  EXPECT_NEAR(body->Velocity().x, 4, 0.1f);
}

}  // namespace
}  // namespace ts
