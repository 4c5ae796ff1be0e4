/*
 * Defines the process-wide figures, all starting at zero.
 */
#include "platform/render/RenderStats.h"

namespace ts {

RenderStats RenderStats::last_;
int RenderStats::maxDrawCalls_ = 0;

}  // namespace ts
