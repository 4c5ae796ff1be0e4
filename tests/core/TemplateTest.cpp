/*
 * Checks that copying a template object gives an independent, live object in the active scene. The
 * template sits in a store scene where nothing is woken, with a child that its component refers to
 * and a reference to an object outside. Copies are made between changes to the template, and then
 * compared with it and with each other: inner references must lead to the copy's own parts, outer
 * ones stay as they were.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

class Bar : public Component {
  TS_COMPONENT(Bar)
 public:
  int segments = 3;
  void Reflect(Fields& f) override { f("segments", segments); }
};

class Walker : public Component {
  TS_COMPONENT(Walker)
 public:
  Ref<Bar> m_bar;               // points inside the template: remapped
  Ref<GameObject> m_target;     // points outside: kept
  std::vector<Ref<GameObject>> m_parts;
  int kind = 0;
  int awoken = 0;
  void Awake() override { ++awoken; }
  // Names the fields for the engine. The awoken counter is not listed, as it describes one
  // instance and not the template.
  void Reflect(Fields& f) override {
    f("m_bar", m_bar);
    f("m_target", m_target);
    f("m_parts", m_parts);
    f("kind", kind);
  }
};

class TemplateTest : public test::SceneFixture {};

TEST_F(TemplateTest, CopyRemapsInternalReferencesAndCarriesChangedFields) {
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* tmpl = store.CreateObject("Zombie");
  Walker* w = tmpl->AddComponent<Walker>();
  GameObject* barObj = store.CreateObject("LifeBar", &tmpl->transform());
  w->m_bar = barObj->AddComponent<Bar>();
  w->m_parts.push_back(Ref<GameObject>(barObj));
  GameObject* outside = nullptr;
  Load([&](Scene& s) { outside = s.CreateObject("Hero"); });
  w->m_target = outside;
  EXPECT_EQ(w->awoken, 0) << "templates are inert";

  w->kind = 4;  // as a spawner does before copying
  // Passing a component copies its whole object, children included, and returns the matching
  // component of the copy.
  Walker* a = GameObject::Instantiate(w, Vec3{1, 0, 2}, Quat::Identity());
  w->kind = 2;
  Walker* b = GameObject::Instantiate(w, Vec3{5, 0, 5}, Quat::Identity());

  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, 4);
  // Each copy holds the value the template had when it was made; changing kind to 2 afterwards
  // leaves the first copy at 4.
  EXPECT_EQ(b->kind, 2);
  EXPECT_EQ(a->awoken, 1);
  EXPECT_EQ(a->m_bar->gameObject()->transform().Parent(), &a->gameObject()->transform());
  EXPECT_NE(a->m_bar.get(), b->m_bar.get());
  EXPECT_NE(a->m_bar.get(), w->m_bar.get());
  // References inside a list are remapped too, and to the same copied child that m_bar leads to.
  EXPECT_EQ(a->m_parts[0].get(), a->m_bar->gameObject());
  EXPECT_EQ(a->m_target.get(), outside) << "references out of the template are kept";
  EXPECT_NEAR(a->transform().Position().z, 2, 1e-5);
  // The copy joins the active scene and not the template's store, which is why it is woken.
  EXPECT_EQ(a->GetScene(), SceneManager::Active());
  EXPECT_EQ(w->awoken, 0);

  // Inactive parts stay inactive in the copy and are not woken.
  GameObject* hidden = store.CreateObject("Hidden", &tmpl->transform());
  Walker* sleeper = hidden->AddComponent<Walker>();
  hidden->SetActive(false);
  Walker* c = GameObject::Instantiate(w, Vec3{}, Quat::Identity());
  GameObject* hiddenCopy = c->gameObject()->FindChild("Hidden");
  ASSERT_NE(hiddenCopy, nullptr);
  EXPECT_FALSE(hiddenCopy->ActiveSelf());
  // Still zero although its parent was woken; activating the part wakes it at once, without a
  // frame.
  EXPECT_EQ(hiddenCopy->GetComponent<Walker>()->awoken, 0);
  hiddenCopy->SetActive(true);
  EXPECT_EQ(hiddenCopy->GetComponent<Walker>()->awoken, 1);
  (void)sleeper;

  // The copy lives and dies on its own.
  GameObject::DestroyImmediate(a->gameObject());
  EXPECT_TRUE(w->m_bar);
  EXPECT_TRUE(b->m_bar);
}

}  // namespace
}  // namespace ts
