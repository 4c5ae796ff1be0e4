#pragma once
// How a rewarded video ended.
namespace ts {

enum class ShowResult { Failed, Skipped, Finished };

const char* ShowResultName(ShowResult result);

}  // namespace ts
