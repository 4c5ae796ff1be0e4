#pragma once
// Kill -9 trials of a preference-store writer, shared by the store's tests and the soak.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "tests/support/TempDir.h"

namespace ts::test {

// The text written alongside counter value n: its length varies up to a few pages so commits
// touch overflow pages too, and its content names n so a mix of two writes shows.
inline std::string Trail(int n) {
  std::string s = std::to_string(n) + ":";
  s.append(static_cast<size_t>(n * 37 % 9000), static_cast<char>('a' + n % 26));
  return s;
}

// A writer process killed at arbitrary moments (`rounds` times, each after up to
// `maxDelayMicros`) must leave every key at its last committed value or the one being written,
// and a store that opens cleanly.
inline void KillWriterTrials(int rounds, int maxDelayMicros) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  std::mt19937 rng(20240611);
  int previous = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      PrefStore s;
      if (!s.Open(path)) _exit(3);
      const int start = s.GetInt("Counter", 0);
      for (int n = start + 1;; ++n) {
        if (!s.SetInt("Counter", n) || !s.SetString("Trail", Trail(n))) _exit(4);
        if (n == start + 1 && write(ready[1], &n, sizeof n) != sizeof n) _exit(5);
      }
    }
    close(ready[1]);
    int first = 0;
    const bool started = read(ready[0], &first, sizeof first) == sizeof first;
    close(ready[0]);
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxDelayMicros)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "writer exited early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::Capture cap;
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_TRUE(cap.Lines().empty());
    const int counter = s.GetInt("Counter", -1);
    EXPECT_GE(counter, first);
    EXPECT_GT(counter, previous);
    // Trail is written after Counter, so it holds the counter's value or the one before.
    const std::string trail = s.GetString("Trail", "");
    EXPECT_TRUE(trail == Trail(counter) || trail == Trail(counter - 1))
        << "counter " << counter << ", trail starts " << trail.substr(0, 12);
    previous = counter;
  }
}

}  // namespace ts::test
