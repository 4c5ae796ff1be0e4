// The program's window, screenshot and size options, scripted presses in world form, and the
// report's render figures and hero position, run in-process.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "tests/support/ProgramRunFixture.h"

namespace ts::test {
namespace {

struct Result {
  int code;
  std::string out, err;
};

class ProgramWindow : public ProgramRunFixture {
 protected:
  Result Tombsweep(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", dir.Str()});
    std::ostringstream out, err;
    int code = CommandLine::Run(args, out, err);
    return {code, out.str(), err.str()};
  }
  static nlohmann::json Json(const Result& r) {
    EXPECT_EQ(r.code, 0) << r.err;
    // The report follows any notices on the standard output.
    const size_t start = r.out.find('{');
    return start == std::string::npos ? nlohmann::json()
                                      : nlohmann::json::parse(r.out.substr(start));
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name)) << text;
    return dir.File(name);
  }
};

TEST_F(ProgramWindow, BadWindowSizesAndAHeadlessScreenshotAreRefused) {
  for (const char* size : {"800", "x600", "800x", "800x600x2", "abcxdef", "-800x600", "800 x 600",
                           "8193x600", "800x15", "123456x7"}) {
    SCOPED_TRACE(size);
    Result r = Tombsweep({"--headless", "--frames", "1", "--window", size});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--window"), std::string::npos) << r.err;
  }
  Result shot = Tombsweep({"--headless", "--frames", "1", "--screenshot", dir.File("x.png")});
  EXPECT_EQ(shot.code, 2);
  EXPECT_NE(shot.err.find("--screenshot"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

// A scripted press on a floor cell, given as a world point, walks the hero there; the report
// tells where the hero stands. Headless, nothing is drawn. The hero starts in the middle of the
// first cell, which is always open floor.
TEST_F(ProgramWindow, AScriptedPressOnAFloorCellWalksTheHeroThere) {
  const std::string input = WriteFile("walk.txt", "0.5 press world 1.5 0 2\n");
  nlohmann::json j = Json(Tombsweep({"--headless", "--level", "9", "--seed", "3", "--frames", "200",
                                     "--input", input, "--report", "-"}));
  ASSERT_TRUE(j["heroPosition"].is_array());
  EXPECT_NEAR(j["heroPosition"][0].get<double>(), 1.5, 0.3);
  EXPECT_NEAR(j["heroPosition"][2].get<double>(), 2, 0.3);
  EXPECT_EQ(j["levelStarted"], true);
  EXPECT_EQ(j["drawCalls"], 0);
  EXPECT_EQ(j["drawCallsMax"], 0);
  EXPECT_EQ(j["triangles"], 0);
  EXPECT_TRUE(j["fps"].is_null());

  // The same point in reference pixels (where it shows at 1280 x 720 from the follow camera);
  // a surface of another size scales the press with it.
  const std::string pixels = WriteFile("pixels.txt", "0.5 press 705.3 282\n");
  for (const char* size : {"1280x720", "640x360"}) {
    SCOPED_TRACE(size);
    nlohmann::json k = Json(Tombsweep({"--headless", "--level", "9", "--window", size, "--frames",
                                       "200", "--input", pixels, "--report", "-"}));
    EXPECT_NEAR(k["heroPosition"][0].get<double>(), 1.5, 0.3);
    EXPECT_NEAR(k["heroPosition"][2].get<double>(), 2, 0.3);
  }
}

TEST_F(ProgramWindow, AWindowedRunWritesItsLastFrameAndReportsItsFigures) {
  if (!Window::Open()) GTEST_SKIP() << "no display to open a window on";
  const std::string png = dir.File("shot.png");
  nlohmann::json j = Json(Tombsweep({"--level", "9", "--frames", "20", "--window", "640x360",
                                     "--screenshot", png, "--report", "-"}));
  std::optional<Image> img = Image::LoadPng(png);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->Width(), 640);
  EXPECT_EQ(img->Height(), 360);
  EXPECT_GT(j["drawCalls"].get<int>(), 10);
  EXPECT_LE(j["drawCalls"].get<int>(), 100);
  EXPECT_GE(j["drawCallsMax"].get<int>(), j["drawCalls"].get<int>());
  EXPECT_GT(j["triangles"].get<int>(), 1000);
  EXPECT_TRUE(j["fps"].is_number());

  // No frame, no picture: the run says so.
  Result none = Tombsweep({"--level", "9", "--frames", "0", "--screenshot", dir.File("none.png")});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("not written"), std::string::npos);
}

}  // namespace
}  // namespace ts::test
