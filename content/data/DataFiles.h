#pragma once
// Finds the designer's data tables (data/<name>) at run time, in this order:
//   1. the folder named by the environment variable TOMBSWEEP_CONTENT (the folder that holds
//      data/; for packagers and tests),
//   2. share/tombsweep under the prefix the program is installed in (found from the program's
//      own path, so an installed tree can be moved as a whole),
//   3. content/ of the source tree the program was built from.
// The working directory plays no part.
#include <memory>
#include <string>
#include <vector>

namespace ts {

class DataFiles {
 public:
  static constexpr const char* kEnvironmentVariable = "TOMBSWEEP_CONTENT";

  // Path of data/<fileName> in the first folder that holds it, or an empty string.
  static std::string Find(const std::string& fileName);
  // The folders looked in, in order (those that cannot be worked out are left out).
  static std::vector<std::string> SearchFolders();
  // "data/<fileName>: cannot find the file (looked in …)", for a table that is not found.
  static std::string NotFoundMessage(const std::string& fileName);

  // The game's table data/<fileName>, found and read once by `read(path, problem)`; every call
  // returns the same table (nullptr when it is missing or faulty, `error` then says why).
  template <class T, class Read>
  static std::shared_ptr<const T> ReadOnce(const std::string& fileName, Read read,
                                           std::string* error) {
    static std::string problem;
    static const std::shared_ptr<const T> table = [&]() -> std::shared_ptr<const T> {
      const std::string path = Find(fileName);
      if (path.empty()) {
        problem = NotFoundMessage(fileName);
        return nullptr;
      }
      return read(path, problem);
    }();
    if (error) *error = problem;
    return table;
  }
};

}  // namespace ts
