#include "platform/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace ts {

namespace {

// A probe of HolderOf takes the lock for a few microseconds; a game starting just then waits.
constexpr int kAttempts = 5;
constexpr auto kRetryPause = std::chrono::milliseconds(40);

std::string LockPath(const std::string& dir) {
  return (std::filesystem::path(dir) / DataDirLock::kFileName).string();
}

// The process id written in the lock file, or -1.
long ReadPid(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return -1;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && end && (*end == '\n' || *end == '\0') ? pid : -1;
}

}  // namespace

DataDirLock::~DataDirLock() {
  Release();
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dir, std::string& why) {
  Release();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = "cannot create the directory: " + ec.message();
    return Result::Failed;
  }
  const std::string path = LockPath(dir);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  for (int attempt = 0;; ++attempt) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || attempt + 1 >= kAttempts) {
      if (error == EWOULDBLOCK) {
        const long pid = ReadPid(fd);
        why = "another copy of the game is using it" +
              (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
      } else {
        why = "cannot lock " + path + ": " + std::strerror(error);
      }
      close(fd);
      return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
  // Who holds it, for the message another copy gives. A failure here costs only that detail.
  const std::string pid = std::to_string(getpid()) + "\n";
  const bool named = ftruncate(fd, 0) == 0 &&
                     pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  static_cast<void>(named);
  fd_ = fd;
  return Result::Held;
}

void DataDirLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // drops the lock; the file stays for the next holder
  fd_ = -1;
}

long DataDirLock::HolderOf(const std::string& dir) {
  const int fd = open(LockPath(dir).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  long holder = 0;
  if (flock(fd, LOCK_SH | LOCK_NB) == 0) {
    flock(fd, LOCK_UN);
  } else if (errno == EWOULDBLOCK) {
    holder = ReadPid(fd);
  }
  close(fd);
  return holder;
}

}  // namespace ts
