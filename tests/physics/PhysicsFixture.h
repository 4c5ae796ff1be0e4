#pragma once
// Shared helpers for the physics tests: a fixture that steps exactly one physics step per
// frame, builders for common objects, and a component that records every notice it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {

// Writes "<id> <notice> <other object's name>" into a shared log; an optional hook runs after.
class Recorder : public Component {
  TS_COMPONENT(Recorder)
 public:
  std::string id;
  std::vector<std::string>* log = nullptr;
  std::function<void(Recorder&, const std::string&, Collider&)> hook;
  std::vector<Collision> collisions;  // copies of the collision notices, enters and exits

  void OnTriggerEnter(Collider& o) override { Note("enter", o); }
  void OnTriggerStay(Collider& o) override { Note("stay", o); }
  void OnTriggerExit(Collider& o) override { Note("exit", o); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("hit", *c.collider);
  }
  void OnCollisionExit(const Collision& c) override {
    collisions.push_back(c);
    Note("part", *c.collider);
  }

 private:
  void Note(const char* what, Collider& o) {
    if (log) log->push_back(id + " " + what + " " + o.gameObject()->Name());
    if (hook) hook(*this, what, o);
  }
};

class PhysicsFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Physics::ResetSettings();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    Physics::ResetSettings();
  }

 public:
  // Frames of exactly one fixed step each.
  void Steps(int n) { Frames(n, 0.02); }

  static GameObject* Object(Scene& s, const std::string& name, Vec3 pos, int layer = 0,
                            Transform* parent = nullptr) {
    GameObject* g = s.CreateObject(name, parent);
    g->transform().SetPosition(pos);
    g->SetLayer(layer);
    return g;
  }
  static BoxCollider* Box(Scene& s, const std::string& name, Vec3 pos, Vec3 size, int layer = 0) {
    BoxCollider* b = Object(s, name, pos, layer)->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  // A static floor whose top is at y = 0.
  static BoxCollider* Floor(Scene& s) { return Box(s, "Floor", {0, -0.5f, 0}, {40, 1, 40}); }
  static Rigidbody* Ball(Scene& s, const std::string& name, Vec3 pos, float radius = 0.25f) {
    GameObject* g = Object(s, name, pos);
    g->AddComponent<SphereCollider>()->radius = radius;
    return g->AddComponent<Rigidbody>();
  }

 protected:
  Recorder* Record(GameObject* g, const std::string& id) {
    Recorder* r = g->AddComponent<Recorder>();
    r->id = id;
    r->log = &log_;
    return r;
  }
  // The log with the "stay" lines dropped.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const std::string& l : log_)
      if (l.find(" stay ") == std::string::npos) out.push_back(l);
    return out;
  }
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const std::string& l : log_) n += l == line;
    return n;
  }
  PhysicsWorld& World() { return SceneManager::Active()->System<PhysicsWorld>(); }

  std::vector<std::string> log_;
};

}  // namespace ts::test
