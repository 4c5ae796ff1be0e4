#include "platform/render/RenderStats.h"

namespace ts {

RenderStats RenderStats::last_;

}  // namespace ts
