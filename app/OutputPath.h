#pragma once
// A file the run writes at its end (the report, the screenshot), checked before the run starts so
// that a long run is not lost to a typing error in a path.
#include <string>

namespace ts {

class OutputPath {
 public:
  // Empty when `path` can be written: an existing regular file that may be opened for writing,
  // or a new file that may be created in an existing directory. Otherwise why not ("is a
  // directory", "No such file or directory", "Permission denied", …). Leaves an existing file
  // as it is and no new file behind.
  static std::string Problem(const std::string& path);
};

}  // namespace ts
