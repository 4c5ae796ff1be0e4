#pragma once
// Delivers a notice to the components of one side. Objects and components destroyed or switched
// off by an earlier call are skipped; every call is checked afresh.
#include "platform/physics/bullet/Notice.h"

namespace ts {

class NoticeSender {
 public:
  // Sends to side a (fromA) or side b. False when the notice can no longer be sent (a collider
  // is gone).
  static bool Send(const Notice& n, bool fromA);
};

}  // namespace ts
