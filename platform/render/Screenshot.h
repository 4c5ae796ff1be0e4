#pragma once
// Writes the frame being drawn to a PNG file at the end of the frame, overlay included. A
// headless run draws nothing: the request is dropped with one warning.
#include <string>
#include <vector>

namespace ts {

class Screenshot {
 public:
  static void Request(std::string path);
  static size_t PendingCount() { return pending_.size(); }

  // Renderer side: the paths requested since the last call.
  static std::vector<std::string> TakePending();

 private:
  static std::vector<std::string> pending_;
};

}  // namespace ts
