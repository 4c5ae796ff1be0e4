// The credits' links open only web links; the settings are stored, read within their range and
// applied to the sound output and the window at once.
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/DisplayMode.h"
#include "platform/render/LinkOpener.h"
#include "platform/render/Window.h"
#include "tests/menu/MenuFixture.h"
#include "ui/GameSettings.h"
#include "ui/OpenHyperlinks.h"

namespace ts::test {
namespace {

class LinksAndSettingsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    LinkOpener::SetHandler([this](const std::string& url) {
      opened.push_back(url);
      // True reports the link as opened, which OpenLink is expected to pass on for an accepted
      // link.
      return true;
    });
  }
  void TearDown() override {
    // The link handler captures this fixture, and the display handlers may capture locals of a
    // test body that has already ended, so all go before the base class tears down.
    LinkOpener::SetHandler(nullptr);
    DisplayMode::SetHandlers(nullptr, nullptr);
    DisplayMode::SetSwitchedListener(nullptr);
    AudioDevice::SetBusGain(AudioVoice::Bus::Music, 1);
    AudioDevice::SetBusGain(AudioVoice::Bus::Effects, 1);
    MenuFixture::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(LinksAndSettingsTest, OnlyWebLinksReachTheSystemOthersAreRefusedWithAWarning) {
  struct Case {
    const char* link;
    bool opens;
  };
  const Case cases[] = {
      {"https://www.libsdl.org/", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"ftp://example.org/", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"", false},
  };
  LoadMenu();
  OpenHyperlinks* link = SceneManager::Active()->CreateObject("Link")->AddComponent<OpenHyperlinks>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    opened.clear();
    link->link = c.link;
    // A new capture for each row, so a warning from an earlier link cannot count for this one.
    Log::Capture log;
    EXPECT_EQ(link->OpenLink(), c.opens);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(log.Contains("Refused", LogLevel::Warning), !c.opens);
  }
}

TEST_F(LinksAndSettingsTest, ACreditsEntryOpensItsLibrarysHomePage) {
  LoadMenu();
  ASSERT_TRUE(Press("MainMenu/Credits"));
  ASSERT_TRUE(Press("Credits/Links/SQLite"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://www.sqlite.org/");
}

TEST_F(LinksAndSettingsTest, SettingsAreStoredAppliedAtOnceAndReadWithinRange) {
  bool fullscreen = false;
  DisplayMode::SetHandlers([&](bool on) { fullscreen = on; }, [&] { return fullscreen; });
  LoadMenu();
  EXPECT_FLOAT_EQ(AudioDevice::BusGain(AudioVoice::Bus::Music), 1);
  ASSERT_TRUE(Press("MainMenu/Settings"));
  EXPECT_EQ(Text("Settings/MusicVolume/Value"), "100");
  // Two steps of 10 take the music from 100 to 80. The effects go 100, 90, 100 and then stay at
  // 100.
  ASSERT_TRUE(Press("Settings/MusicVolume/Down"));
  ASSERT_TRUE(Press("Settings/MusicVolume/Down"));
  ASSERT_TRUE(Press("Settings/SfxVolume/Down"));
  ASSERT_TRUE(Press("Settings/SfxVolume/Up"));
  ASSERT_TRUE(Press("Settings/SfxVolume/Up"));  // already at the top
  ASSERT_TRUE(Press("Settings/Fullscreen/Toggle"));
  Frames(1);
  EXPECT_EQ(Prefs::GetInt(GameSettings::MUSIC_VOLUME), 80);
  EXPECT_EQ(Prefs::GetInt(GameSettings::SFX_VOLUME), 100);
  EXPECT_EQ(Prefs::GetInt(GameSettings::FULLSCREEN), 1);
  EXPECT_FLOAT_EQ(AudioDevice::BusGain(AudioVoice::Bus::Music), 0.8f);
  EXPECT_TRUE(fullscreen);
  EXPECT_EQ(Text("Settings/MusicVolume/Value"), "80");
  EXPECT_EQ(Text("Settings/Fullscreen/Toggle/Label"), "ON");

  // At start-up: stored values, out-of-range ones read as the nearest allowed.
  Prefs::SetInt(GameSettings::MUSIC_VOLUME, -40);
  Prefs::SetInt(GameSettings::SFX_VOLUME, 250);
  Prefs::SetInt(GameSettings::FULLSCREEN, 0);
  // Reads -40 as 0 and 250 as 100, giving gains 0 and 1; the stored 0 clears the bool that the
  // toggle left true.
  GameSettings::ApplyStored();
  EXPECT_FLOAT_EQ(AudioDevice::BusGain(AudioVoice::Bus::Music), 0);
  EXPECT_FLOAT_EQ(AudioDevice::BusGain(AudioVoice::Bus::Effects), 1);
  EXPECT_FALSE(fullscreen);
}

// F11 switches a real window by itself; the stored choice and the settings' switch follow it.
TEST_F(LinksAndSettingsTest, TheFullscreenKeyIsStoredAndTheSettingsSwitchStartsFromTheScreensMode) {
  WindowOptions o;
  o.vsync = false;
  std::unique_ptr<Window> window = Window::Open(o);
  if (!window) GTEST_SKIP() << "no display to open a window on";
  Window* w = window.get();
  DisplayMode::SetHandlers(
      [w](bool on) {
        // ToggleFullscreen only flips the mode, so asking for the mode already in force must do
        // nothing, or it would switch to the opposite one.
        if (w->IsFullscreen() != on) w->ToggleFullscreen();
      },
      [w] { return w->IsFullscreen(); });
  GameSettings::ApplyStored();
  LoadMenu();
  ASSERT_TRUE(Press("MainMenu/Settings"));
  auto pressF11 = [&] {
    ASSERT_TRUE(Window::PostKeyDown(KeyCode::F11));
    // The posted key is taken up by the window here; the scene's frame after it lets the label
    // follow.
    w->BeginFrame();
    Frames(1);
  };
  pressF11();
  EXPECT_TRUE(w->IsFullscreen());
  EXPECT_EQ(Prefs::GetInt(GameSettings::FULLSCREEN), 1);
  EXPECT_EQ(Text("Settings/Fullscreen/Toggle/Label"), "ON");
  // The switch turns off what F11 turned on, in one press.
  ASSERT_TRUE(Press("Settings/Fullscreen/Toggle"));
  Frames(1);
  EXPECT_FALSE(w->IsFullscreen());
  EXPECT_EQ(Prefs::GetInt(GameSettings::FULLSCREEN), 0);
  EXPECT_EQ(Text("Settings/Fullscreen/Toggle/Label"), "OFF");
  pressF11();
  pressF11();
  EXPECT_FALSE(w->IsFullscreen());
  EXPECT_EQ(Prefs::GetInt(GameSettings::FULLSCREEN), 0);
  // The window is destroyed when this body ends, before TearDown runs, so the handlers holding its
  // raw pointer must go now.
  DisplayMode::SetHandlers(nullptr, nullptr);
}

}  // namespace
}  // namespace ts::test
