// The zombie life bar: one segment per health point, the leftmost lost per whole point of
// damage, coloured by the fraction of health left.
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "tests/enemies/EnemyFixture.h"

namespace ts::test {
namespace {

class ZombieLifebarTest : public EnemyFixture {
 protected:
  // A bar built on its own, with `hp` segments.
  ZombieLifebar* Bar(float hp) {
    GameObject* g = SceneManager::Active()->CreateObject("Bar");
    auto* bar = g->AddComponent<ZombieLifebar>();
    bar->m_lifebarSegmentPrefab =
        zombieTemplate->m_lifeBar->m_lifebarSegmentPrefab;  // the real segment
    bar->Init(hp);
    return bar;
  }
  static std::vector<float> Centres(const ZombieLifebar* bar) {
    std::vector<float> xs;
    for (Transform* t : bar->transform().Children()) xs.push_back(t->LocalPosition().x);
    return xs;
  }
  static Color SegmentColor(const ZombieLifebar* bar, int i) {
    return bar->transform().GetChild(i)->gameObject()->GetComponent<MeshRenderer>()->GetColor();
  }
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
}

TEST_F(ZombieLifebarTest, SegmentsFillTheBarFromTheRightWithGaps) {
  LoadLevel();
  struct Case {
    float hp;
    float width;
    std::vector<float> centres;
  } cases[] = {{5, 0.17f, {0.4f, 0.2f, 0.0f, -0.2f, -0.4f}}, {1, 0.97f, {0.0f}}, {0.5f, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    ZombieLifebar* bar = Bar(c.hp);
    ExpectNear(Centres(bar), c.centres);
    for (Transform* t : bar->transform().Children()) EXPECT_NEAR(t->LocalScale().x, c.width, 1e-5f);
  }
}

TEST_F(ZombieLifebarTest, ColourFollowsTheHealthFraction) {
  const Color blue{0, 0, 1, 1}, yellow{1, 235 / 255.0f, 4 / 255.0f, 1}, red{1, 0, 0, 1};
  struct Case {
    float ratio;
    Color color;
  } cases[] = {{1.0f, blue},   {0.71f, blue},   {7.0f / 10, yellow},
               {0.6f, yellow}, {0.31f, yellow}, {3.0f / 10, red},
               {0.1f, red},    {0.0f, red},     {-2.0f, red}};
  for (const Case& c : cases) EXPECT_EQ(ZombieLifebar::ColorFor(c.ratio), c.color) << c.ratio;
  EXPECT_NEAR(yellow.g, 0.9215686f, 1e-6f);
  EXPECT_NEAR(yellow.b, 0.0156863f, 1e-6f);
}

TEST_F(ZombieLifebarTest, HitsTakeTheLeftmostSegmentsAndRecolourTheBar) {
  LoadLevel();
  Zombie* z = AddZombie({6, 0, 6}, kTough);  // health 10
  Zombie* other = AddZombie({-6, 0, 6}, kTough);
  Frames(1);
  ZombieLifebar* bar = z->m_lifeBar.get();
  ASSERT_EQ(bar->SegmentCount(), 10);
  EXPECT_EQ(SegmentColor(bar, 0), ZombieLifebar::HEALTHY_COLOR);

  struct Step {
    float damage;
    int segments;
    Color color;
  } steps[] = {{4, 6, ZombieLifebar::WOUNDED_COLOR},  // a rifle bullet: 0.6
               {1, 5, ZombieLifebar::WOUNDED_COLOR},
               {1, 4, ZombieLifebar::WOUNDED_COLOR},  // 0.4
               {1, 3, ZombieLifebar::DYING_COLOR}};   // 0.3 is not above 0.3
  for (const Step& s : steps) {
    z->GetDamage(s.damage);
    ASSERT_EQ(bar->SegmentCount(), s.segments);
    for (int i = 0; i < s.segments; ++i) EXPECT_EQ(SegmentColor(bar, i), s.color);
  }
  // The rightmost segments remain, in their slots.
  ExpectNear(Centres(bar), {0.45f, 0.35f, 0.25f});
  // Each zombie's bar has its own colour.
  EXPECT_EQ(SegmentColor(other->m_lifeBar.get(), 0), ZombieLifebar::HEALTHY_COLOR);

  // More damage than health left: every segment goes and the bar hides with its zombie.
  z->GetDamage(5000);
  EXPECT_EQ(bar->SegmentCount(), 0);
  EXPECT_FALSE(bar->gameObject()->ActiveSelf());
  bar->RemoveSegment();  // an empty bar takes it calmly
  EXPECT_EQ(bar->SegmentCount(), 0);
  EXPECT_EQ(other->m_lifeBar->SegmentCount(), 10);
}

TEST_F(ZombieLifebarTest, TheBarStaysSquareToTheCameraWhileItsZombieTurns) {
  LoadLevel();
  Zombie* z = AddZombie({6, 0, 6}, kWeak);
  Frames(1);
  z->transform().SetRotation(Quat::Euler({0, 90, 0}));
  Frames(1);
  const Quat q = z->m_lifeBar->transform().Rotation();
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace ts::test
