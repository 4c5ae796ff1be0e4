#pragma once
// Text from outside (a line of a script file, a key of the store) made safe to print on a
// terminal: control bytes cannot move the cursor, clear the screen or start an escape sequence,
// and a newline cannot fake a second line. Printable ASCII and well-formed UTF-8 pass through;
// a backslash is doubled so the escapes stay unambiguous.
#include <string>
#include <string_view>

namespace ts {

class PrintableText {
 public:
  // \n, \r and \t by name; other C0 controls, DEL, C1 controls (U+0080..U+009F) and bytes that
  // are not part of well-formed UTF-8 as \xNN per byte.
  static std::string Escape(std::string_view text);
};

}  // namespace ts
