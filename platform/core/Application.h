#pragma once
// What game code may ask of the running program as a whole. Quit() ends the program after the
// current frame: the host stops calling frames once it sees the request (a test or benchmark
// host may ignore it). Cost: one static store; safe to call any number of times.
namespace ts {

class Application {
 public:
  static void Quit();
};

}  // namespace ts
