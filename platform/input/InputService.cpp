/*
 * Passes the start of a frame on to Input's shared state.
 */
#include "platform/input/InputService.h"

#include "platform/input/Input.h"

namespace ts {

void InputService::BeginFrame() { Input::NewFrame(); }

}  // namespace ts
