#pragma once
// Finds the designer's data tables (content/data/<name>) at run time: next to the program or in a
// folder above it (the build tree sits inside the source tree), else from the working directory
// upward.
#include <string>

namespace ts {

class DataFiles {
 public:
  // Path of content/data/<fileName>, or an empty string when no such file is found.
  static std::string Find(const std::string& fileName);
};

}  // namespace ts
