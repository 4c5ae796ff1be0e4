// The scripted input timeline's held keys: parsing, and keys held down for their time.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/InputTimeline.h"

namespace ts {
namespace {

// Drives a parsed script through the engine's own frame loop and reads the resulting key state
// from Input. Each test parses a script into timeline_, then steps frames of 1/60 s up to chosen
// moments on the real clock. The input and timeline services share the static Engine and Input
// state, so both ends of a test reset it and the services are attached before anything is parsed.
class InputTimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Input::Reset();
    Engine::AddService(&input_);
    Engine::AddService(&timeline_);
  }
  void TearDown() override {
    // The engine was given the addresses of fixture members, so they are taken out, last added
    // first, before those members are destroyed.
    Engine::RemoveService(&timeline_);
    Engine::RemoveService(&input_);
    Engine::Reset();
    Input::Reset();
  }
  // Runs frames of 1/60 s until the real clock reaches `t`.
  void RunTo(double t) {
    while (Time::RealtimeSinceStartup() + 1e-9 < t) Engine::Frame(1.0 / 60.0);
  }

  InputService input_;
  InputTimeline timeline_;
};

TEST_F(InputTimelineTest, AHeldKeyStaysDownForItsTimeAndOverlappingHoldsEndWithTheLast) {
  std::string error;
  // The right holds cover 0.5 to 1.5 and 1.0 to 2.5, so the key must read as down from 0.5 to 2.5.
  // The w hold covers 0.2 to 0.5 and comes last, which shows that lines need not be in time order.
  ASSERT_TRUE(timeline_.Parse("0.5 hold right 1\n1.0 hold right 1.5\n0.2 hold w 0.3\n", error))
      << error;
  RunTo(0.4);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
  RunTo(0.55);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_TRUE(Input::GetButton("Horizontal"));
  RunTo(1.6);
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow)) << "the second hold still runs";
  RunTo(2.45);
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  RunTo(2.6);
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
  EXPECT_FALSE(Input::GetButton("Horizontal"));
  EXPECT_TRUE(timeline_.Finished());
}

TEST_F(InputTimelineTest, BadHoldsAreRefusedNamingTheLine) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"1 hold up\n", "expected: T hold K D"},
      {"1 hold sideways 2\n", "unknown key"},
      {"# comment\n1 hold up 0\n", "line 2: the hold must last"},
      {"1 hold up -1\n", "the hold must last"},
      {"1 hold up soon\n", "the hold must last"},
      {"1 hold up 2 3\n", "expected: T hold K D"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(timeline_.Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // A refused script must leave no events behind, even when the bad line is not the first.
    EXPECT_TRUE(timeline_.Events().empty());
  }
}

TEST_F(InputTimelineTest, LinesAfterAPanelWaitCountFromTheMomentThePanelIsReady) {
  std::string error;
  ASSERT_TRUE(timeline_.Parse("0.1 key a\n"
                              "0.2 wait panel Won Menu\n"
                              "0.3 key b\n"
                              "0 wait panel Store\n"
                              "0.1 key c\n",
                              error))
      << error;
  double wonAt = 1.0, storeAt = 2.0;
  std::string asked;
  timeline_.panelReady = [&](const std::string& name) {
    asked = name;
    const double now = Time::RealtimeSinceStartup();
    return name == "Won Menu" ? now >= wonAt : now >= storeAt;
  };
  RunTo(1.25);
  EXPECT_EQ(asked, "Won Menu");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::B)) << "0.3 s after the panel, not after the start";
  bool b = false, c = false;
  double bAt = 0, cAt = 0;
  // One frame at a time, so that a press seen in a single frame is not stepped over.
  while (Time::RealtimeSinceStartup() < 3 && !c) {
    Engine::Frame(1.0 / 60.0);
    if (Input::GetKeyDown(KeyCode::B) && !b) b = true, bAt = Time::RealtimeSinceStartup();
    if (Input::GetKeyDown(KeyCode::C) && !c) c = true, cAt = Time::RealtimeSinceStartup();
  }
  // Due at 1.0 + 0.3 = 1.3 s and 2.0 + 0.1 = 2.1 s; the tolerance is a little over two frames.
  EXPECT_NEAR(bAt, wonAt + 0.3, 0.04);
  EXPECT_NEAR(cAt, storeAt + 0.1, 0.04);
  EXPECT_TRUE(timeline_.Finished());

  EXPECT_FALSE(timeline_.Parse("1 wait GameWonMenu\n", error));
  EXPECT_NE(error.find("expected: T wait panel NAME"), std::string::npos) << error;
}

}  // namespace
}  // namespace ts
