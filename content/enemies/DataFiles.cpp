/*
 * Looks for content/data/<name> by climbing from the program's folder, then from the working
 * directory, and returns the first regular file met.
 */
#include "content/enemies/DataFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace ts {

namespace {
// How many folders above a starting point are searched.
constexpr int kMaxLevelsUp = 6;
}  // namespace

std::string DataFiles::Find(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> starts;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) starts.push_back(exe.parent_path());
  fs::path cwd = fs::current_path(ec);
  if (!ec) starts.push_back(cwd);
  for (fs::path dir : starts) {
    // Tries the start itself and up to six folders above it, seven in all.
    for (int up = 0; up <= kMaxLevelsUp && !dir.empty(); ++up) {
      fs::path candidate = dir / "content" / "data" / fileName;
      if (fs::is_regular_file(candidate, ec)) return candidate.string();
      // The filesystem root is its own parent, so the climb ends there.
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return {};
}

}  // namespace ts
