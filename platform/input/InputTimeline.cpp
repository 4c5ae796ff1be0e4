#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace ts {

namespace {
bool ParseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

bool InputTimeline::Parse(const std::string& text, std::string& error) {
  events_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why + ": \"" + line + "\"";
      events_.clear();
      return false;
    };
    Event e{};
    if (!ParseNumber(w[0], e.time) || e.time < 0) return fail("the time must be a number of seconds >= 0");
    if (w.size() < 2) return fail("missing event (press or key)");
    if (w[1] == "press") {
      if (w.size() >= 3 && w[2] == "world") {
        double x, y, z;
        if (w.size() != 6 || !ParseNumber(w[3], x) || !ParseNumber(w[4], y) || !ParseNumber(w[5], z))
          return fail("expected: T press world X Y Z");
        e.kind = Event::Kind::PressWorld;
        e.point = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
      } else {
        double x, y;
        if (w.size() != 4 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y))
          return fail("expected: T press X Y");
        e.kind = Event::Kind::Press;
        e.point = {static_cast<float>(x), static_cast<float>(y), 0};
      }
    } else if (w[1] == "key") {
      if (w.size() != 3) return fail("expected: T key K");
      auto k = KeyCodeFromName(w[2]);
      if (!k || *k == KeyCode::None) return fail("unknown key \"" + w[2] + "\"");
      e.kind = Event::Kind::Key;
      e.key = *k;
    } else {
      return fail("unknown event \"" + w[1] + "\" (press or key)");
    }
    events_.push_back(e);
  }
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return true;
}

bool InputTimeline::Load(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read the input file " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  if (!Parse(ss.str(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void InputTimeline::BeginFrame() {
  double now = Time::RealtimeSinceStartup();
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Event::Kind::Press: {
        Vec2 p{e.point.x, e.point.y};
        Input::Tap(toScreen ? toScreen(p) : p);
        break;
      }
      case Event::Kind::PressWorld: {
        std::optional<Vec2> p = worldToScreen ? worldToScreen(e.point) : std::nullopt;
        if (p)
          Input::Tap(*p);
        else
          Log::Warning("input timeline: world point is not on screen, press skipped");
        break;
      }
      case Event::Kind::Key:
        Input::PressKey(e.key);
        break;
    }
    // One press per frame: a second event due now waits for the next frame.
    if (e.kind != Event::Kind::Key) break;
  }
}

}  // namespace ts
