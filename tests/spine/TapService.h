#pragma once
// Feeds a primary press into the next frame, after the input layer has opened it.
#include "platform/core/EngineService.h"
#include "platform/input/Input.h"

namespace ts::test {

class TapService : public EngineService {
 public:
  void Queue() { pending_ = true; }
  void BeginFrame() override {
    if (!pending_) return;
    pending_ = false;
    Input::Tap({640, 360});
  }

 private:
  bool pending_ = false;
};

}  // namespace ts::test
