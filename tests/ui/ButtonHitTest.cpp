/*
 * Drives a small widget scene with simulated pointer input and scripted presses, checking which
 * widget a point hits and when a button clicks. Build must run first in each test, as it fills the
 * widget pointers the tests share. Pointer input takes effect as frames run, so the tests step
 * frames before reading button state or click counts. A completed click reaches the listeners and
 * the operations bound by name, and the Clicks component counts the latter.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/InputTimeline.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/UiFixture.h"

namespace ts {
namespace {

using test::UiFixture;

// A component with an operation buttons can call by name.
class Clicks : public Component {
  TS_COMPONENT(Clicks)
 public:
  int count = 0;
  void Count() { ++count; }
  // Publishes Count under the name that AddCall is given; a name not published here ends in a
  // warning at click time.
  void Reflect(Fields& f) override { f.method("Count", &Clicks::Count); }
};

class ButtonHitTest : public UiFixture {
 protected:
  GameObject *button = nullptr, *cover = nullptr, *label = nullptr, *backdrop = nullptr;
  Clicks* clicks = nullptr;
  UiButton* b = nullptr;

  // Creation order decides what lies on top: the backdrop comes before the HUD and so sits beneath
  // it, and the cover comes after the button. The cover starts clear of the button, so tests can
  // move it over when they need it.
  void Build() {
    LoadUi([&](Scene& s, GameObject* c) {
      backdrop = Widget(s, c, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720});
      backdrop->AddComponent<UiImage>();
      GameObject* hud = s.CreateObject("HUD", &c->transform());
      button = Widget(s, hud, "Medkit", {1, 0}, {-100, 100}, {120, 120});
      button->AddComponent<UiImage>();
      b = button->AddComponent<UiButton>();
      label = Widget(s, button, "Count", {0.5f, 0.5f}, {0, 0}, {60, 30});
      label->AddComponent<UiText>()->SetText("2");  // labels take no hits by default
      cover = Widget(s, hud, "Cover", {0.5f, 1}, {0, -100}, {200, 100});
      cover->AddComponent<UiImage>();
      clicks = s.CreateObject("Target")->AddComponent<Clicks>();
      b->AddCall(clicks, "Count");
    });
  }
  // The rectangle holds two opposite corners, x and y for one, z and w for the other, so the
  // centre is their average.
  Vec2 Centre(GameObject* g) {
    Vec4 r = ScreenRect(g);
    return {(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
  }
};

TEST_F(ButtonHitTest, RaycastListsHitWidgetsTopmostFirstAndSkipsHiddenAndUntargeted) {
  Build();
  auto hits = UiHit::RaycastUi(Centre(button));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], button) << "the label on it takes no hits";
  EXPECT_EQ(hits[1], backdrop);
  button->SetActive(false);
  hits = UiHit::RaycastUi(Centre(label));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], backdrop);
  // With the button inactive the backdrop was the last widget hit here, so turning off its target
  // flag leaves the point over no UI.
  backdrop->GetComponent<UiImage>()->raycastTarget = false;
  EXPECT_FALSE(UiHit::IsPointerOverUi(Centre(label)));
}

TEST_F(ButtonHitTest, TapClicksOnceCallingTheOperationByName) {
  Build();
  // A tap spreads over two frames: the first shows the button pressed, the second releases it and
  // clicks. The three further frames check that the click does not repeat.
  Tap(Centre(label));  // on the label, inside the button
  Frames(1);
  EXPECT_TRUE(b->IsPressed());
  EXPECT_EQ(clicks->count, 0) << "a click is a press and a release";
  Frames(1);
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(clicks->count, 1);
  Frames(3);
  EXPECT_EQ(clicks->count, 1);
}

TEST_F(ButtonHitTest, PressesThatMustNotClick) {
  Build();
  // Both counters run through the whole test, so the zero checks further down cover all three
  // blocked presses together.
  int listened = 0;
  b->AddListener([&] { ++listened; });
  // Released elsewhere: no click.
  Down(Centre(button));
  Frames(1);
  Up({10, 10});
  Frames(1);
  // Not interactable: no press, no click, disabled look.
  b->interactable = false;
  Tap(Centre(button));
  Frames(3);
  EXPECT_FALSE(b->IsPressed());
  // A widget over the button takes the press.
  b->interactable = true;
  // The cover moves to the button's corner at 200 by 200, enough to hide the whole 120 by 120
  // button.
  cover->GetComponent<RectTransform>()->Place({1, 0}, {-100, 100}, {200, 200});
  Tap(Centre(button));
  Frames(3);
  EXPECT_EQ(clicks->count, 0);
  EXPECT_EQ(listened, 0);
  // Uncovered, it clicks: handlers first, then the operations.
  cover->SetActive(false);
  Tap(Centre(button));
  Frames(3);
  EXPECT_EQ(clicks->count, 1);
  EXPECT_EQ(listened, 1);
}

TEST_F(ButtonHitTest, LooksFollowTheButtonState) {
  Build();
  auto* image = button->GetComponent<UiImage>();
  // A static switch, so it is turned off again at the end of the test.
  UiSystem::ForceDrawing(true);
  Frames(1);
  EXPECT_EQ(image->stateTint, b->normal.tint);
  Down(Centre(button));
  Frames(1);
  EXPECT_EQ(image->stateTint, b->pressed.tint);
  Up(Centre(button));
  // The release and the disabling fall in the same frame, and the disabled look must win.
  b->interactable = false;
  Frames(1);
  EXPECT_EQ(image->stateTint, b->disabled.tint);
  UiSystem::ForceDrawing(false);
}

TEST_F(ButtonHitTest, PressPointNamesWhyAScriptedPressCannotLand) {
  Build();
  std::string why;
  auto p = UiHit::PressPoint("HUD/Medkit", why);
  ASSERT_TRUE(p.has_value());
  // The offset of 100 plus half the size of 120 puts the centre 160 from the right and bottom
  // edges, at 1120, 560. Screen y counts down from the top, while the anchor offset counts up from
  // the bottom.
  EXPECT_NEAR(p->x, 1280 - 160, 0.01f);  // the pivot is the corner it hangs from
  EXPECT_NEAR(p->y, 720 - 160, 0.01f);
  struct Case {
    const char* path;
    std::function<void()> change;
    const char* why;
  };
  // The changes pile up in order. The button is still disabled when the last case hides its
  // parent, the HUD, so being hidden must be reported ahead of taking no presses.
  std::vector<Case> cases{
      {"HUD/Grenade", [] {}, "does not exist"},
      {"HUD/Medkit", [&] { b->interactable = false; }, "takes no presses"},
      {"HUD/Medkit/Count", [] {}, "takes no presses"},
      {"HUD/Medkit", [&] { button->transform().Parent()->gameObject()->SetActive(false); },
       "is hidden"},
  };
  for (const Case& c : cases) {
    c.change();
    // Clearing the text keeps a reason left by the previous case from passing for this one.
    why.clear();
    EXPECT_FALSE(UiHit::PressPoint(c.path, why).has_value()) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
}

TEST_F(ButtonHitTest, AMissingOperationWarnsWhenClicked) {
  Build();
  b->AddCall(clicks, "Nope");
  // Capture begins after AddCall, so the warning has to come from the click itself. The valid call
  // added by Build still runs once.
  Log::Capture log;
  b->Click();
  EXPECT_EQ(clicks->count, 1);
  EXPECT_TRUE(log.Contains("has no operation Nope", LogLevel::Warning));
}

TEST_F(ButtonHitTest, TimelinePressesWidgetsByPathAndCountsTheMissedOnes) {
  Build();
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(
      timeline.Parse("0.1 press ui HUD/Medkit\n"
                     "0.2 press ui HUD/Grenade\n"
                     "0.3 shot never.png\n"
                     "0.4 press ui HUD/Cover\n",  // an image without a button: pressable
                     error))
      << error;
  // The timeline gets its press points through this callback, and the reason it fills in ends up
  // in the warning about a missed press.
  timeline.uiPoint = [](const std::string& path, std::string& why) {
    return UiHit::PressPoint(path, why);
  };
  Engine::AddService(&timeline);
  Log::Capture log;
  // Runs past the last event at 0.4 seconds, leaving frames for that press to finish.
  RunFor(0.6);
  // The timeline is a local variable, so the engine has to let go of it before the test returns.
  Engine::RemoveService(&timeline);
  // Only the medkit press clicks. The cover press lands on an image with no button, so it counts
  // neither as a click nor as missed.
  EXPECT_EQ(clicks->count, 1);
  EXPECT_EQ(InputTimeline::UiPressesMissed(), 1);
  EXPECT_TRUE(
      log.Contains("press ui HUD/Grenade missed: the widget does not exist", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("shot never.png skipped", LogLevel::Warning));

  for (const char* bad : {"1 press ui", "1 shot", "1 shot a.png b.png"}) {
    EXPECT_FALSE(timeline.Parse(bad, error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
  EXPECT_EQ(InputTimeline::UiPressesMissed(), 0) << "a new timeline counts afresh";
}

}  // namespace
}  // namespace ts
