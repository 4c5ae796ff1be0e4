#pragma once
// Opening an external link with the system's default handler (a web link opens the browser),
// through SDL's URL opener. Nothing is checked here: callers decide which links may be opened.
// Tests (and runs that must not start a browser) put their own handler in place.
//
//   LinkOpener::Open("https://www.libsdl.org/");
#include <functional>
#include <string>

namespace ts {

class LinkOpener {
 public:
  using Handler = std::function<bool(const std::string& url)>;

  // True when the handler took the link.
  static bool Open(const std::string& url);
  // nullptr: SDL's opener, which runs only in a windowed game (a headless run logs the link).
  static void SetHandler(Handler handler);

 private:
  static Handler handler_;
};

}  // namespace ts
