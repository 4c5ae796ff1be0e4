/*
 * Runs particle systems in a test scene, steps time forward and checks how many particles are
 * alive and what becomes of the object that owns them. Lifetimes are given as equal ends of a
 * range, so each test knows when its particles die and can look just before and just after.
 * Covered are bursts, steady emission, stop actions, the time scale, world and local space, and
 * copies made from a template.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

class ParticleSystemTest : public test::SceneFixture {
 protected:
  void TearDown() override {
    // The time scale is global. A test that fails while the game is paused would otherwise leave
    // the following tests frozen.
    Time::SetTimeScale(1);
    SceneFixture::TearDown();
  }
  // A burst that lives `lifetime` seconds and removes its object when done.
  static ParticleSystem* Effect(GameObject* g, int burst, float lifetime) {
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->burstCount = burst;
    // Kept shorter than the lifetimes the tests pass in, so the death of the last particle decides
    // when the effect is done, not the end of emission.
    ps->duration = 0.1f;
    ps->startLifetime = {lifetime, lifetime};
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheObjectRemovesItself) {
  // A Ref turns false once its object is destroyed, so the test can ask about an object that may
  // be gone; a raw pointer would dangle.
  Ref<GameObject> obj;
  Ref<ParticleSystem> ps;
  Load([&](Scene& s) {
    GameObject* g = s.CreateObject("Hit");
    obj = g;
    ps = Effect(g, 12, 0.5f);
  });
  Frames(1);
  ASSERT_TRUE(ps);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 12u);
  // Still short of the 0.5 s lifetime; the next 0.2 s take the total past it.
  RunFor(0.4);
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->ParticleCount(), 12u);
  RunFor(0.2);
  EXPECT_FALSE(obj)
      << "stop action Destroy removes the effect's object when the last particle dies";
}

TEST_F(ParticleSystemTest, StopActionsAndStop) {
  struct Case {
    ParticleSystem::StopAction action;
    bool objectAlive, objectActive;
  };
  for (Case c : {Case{ParticleSystem::StopAction::None, true, true},
                 Case{ParticleSystem::StopAction::Disable, true, false},
                 Case{ParticleSystem::StopAction::Destroy, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    Ref<GameObject> obj;
    Ref<ParticleSystem> ps;
    Load([&](Scene& s) {
      GameObject* g = s.CreateObject("Fx");
      obj = g;
      ps = Effect(g, 5, 0.3f);
      // Looping carries the effect past its 0.1 s duration, so after a full second it still plays
      // and its stop action has not run.
      ps->loop = true;
      ps->emissionRate = 20;
      ps->stopAction = c.action;
    });
    RunFor(1.0);
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->IsPlaying()) << "a looping effect plays until stopped";
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0u) << "stopping lets the live particles finish";
    // Longer than the 0.3 s lifetime, so even a particle born just before Stop has died and the
    // stop action has taken effect.
    RunFor(0.5);
    EXPECT_EQ(static_cast<bool>(obj), c.objectAlive);
    // With Destroy both the object and its component are gone here, so each is looked at only
    // while its Ref still holds.
    if (obj) {
      EXPECT_EQ(obj->ActiveSelf(), c.objectActive);
    }
    if (ps) {
      EXPECT_EQ(ps->ParticleCount(), 0u);
    }
  }
}

TEST_F(ParticleSystemTest, EmissionRateDurationAndCap) {
  ParticleSystem* ps = nullptr;
  Load([&](Scene& s) {
    ps = s.CreateObject("Smoke")->AddComponent<ParticleSystem>();
    // Without a burst the rate alone sets the count: 50 per second gives 25 after half a second,
    // and 50 once the duration of 1 s is over, although 1.5 s have passed. Lifetimes of 10 s keep
    // any particle from dying meanwhile, and the tolerance of 1 allows for frame steps.
    ps->burstCount = 0;
    ps->emissionRate = 50;
    ps->duration = 1;
    ps->startLifetime = {10, 10};
  });
  RunFor(0.5);
  EXPECT_NEAR(static_cast<int>(ps->ParticleCount()), 25, 1);
  RunFor(1.0);
  EXPECT_NEAR(static_cast<int>(ps->ParticleCount()), 50, 1);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying()) << "playing until the last particle has died";

  ps->Stop(true);
  ps->maxParticles = 8;
  ps->burstCount = 30;
  // Play emits the burst at once, with no frame in between, and the cap cuts its 30 particles to
  // 8.
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 8u);
}

TEST_F(ParticleSystemTest, RunsOnGameTime) {
  Ref<ParticleSystem> ps;
  Load([&](Scene& s) { ps = Effect(s.CreateObject("Fx"), 4, 0.5f); });
  Frames(1);
  Time::SetTimeScale(0);
  // Four times the lifetime, so the particles survive only if their age follows scaled time.
  RunFor(2.0);
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->ParticleCount(), 4u) << "a paused game freezes its effects";
  Time::SetTimeScale(1);
  RunFor(0.6);
  EXPECT_FALSE(ps) << "done after its lifetime of game time";
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  ParticleSystem *world = nullptr, *local = nullptr;
  Load([&](Scene& s) {
    for (bool ws : {true, false}) {
      auto* ps = s.CreateObject(ws ? "World" : "Local")->AddComponent<ParticleSystem>();
      // Emitted from a point with no speed, the particles have no movement of their own; where
      // they end up depends only on whether they follow the object.
      ps->shape = ParticleSystem::Shape::Point;
      ps->startSpeed = {0, 0};
      ps->startLifetime = {5, 5};
      ps->burstCount = 3;
      ps->worldSpace = ws;
      (ws ? world : local) = ps;
    }
  });
  // The burst must exist before the objects move, or both systems would emit at the new place and
  // show no difference.
  Frames(1);
  world->transform().SetPosition({10, 0, 0});
  local->transform().SetPosition({10, 0, 0});
  Frames(1);
  for (const auto& p : world->Particles()) EXPECT_LT(world->WorldPosition(p).Length(), 1e-4f);
  for (const auto& p : local->Particles())
    EXPECT_LT(Distance(local->WorldPosition(p), {10, 0, 0}), 1e-4f);
}

TEST_F(ParticleSystemTest, TemplateCopiesPlayOnTheirOwnAndTheTemplateStaysIdle) {
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* tmpl = store.CreateObject("Spark");
  ParticleSystem* original = Effect(tmpl, 6, 0.2f);
  Load([](Scene&) {});
  GameObject* a = GameObject::Instantiate(tmpl, {1, 2, 3}, Quat::Identity());
  Ref<GameObject> ra = a;
  ParticleSystem* pa = a->GetComponent<ParticleSystem>();
  EXPECT_TRUE(pa->IsPlaying());
  // The burst is already there when Instantiate returns, and placed around the position of the
  // copy, not of the template.
  EXPECT_EQ(pa->ParticleCount(), 6u);
  for (const auto& p : pa->Particles()) EXPECT_LT(Distance(p.position, {1, 2, 3}), 0.21f);
  EXPECT_EQ(original->ParticleCount(), 0u);
  EXPECT_FALSE(original->IsPlaying());
  RunFor(0.5);
  EXPECT_FALSE(ra);
  // The copy's stop action removes the copy alone; the template remains in its store for further
  // copies.
  EXPECT_FALSE(tmpl->IsDestroyed());
}

}  // namespace
}  // namespace ts
