#include "platform/audio/AudioClips.h"

#include <map>
#include <set>

#include "platform/core/Log.h"

namespace ts {

namespace {

struct Registry {
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::set<std::string, std::less<>> warned;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Register(std::string_view path, AudioClip clip) {
  if (path.empty()) {
    Log::Warning("Audio clip registered without a resource path; ignored");
    return nullptr;
  }
  clip.SetName(std::string(path));
  return Register(path, std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> AudioClips::Register(std::string_view path,
                                                      std::shared_ptr<const AudioClip> shared) {
  if (path.empty() || !shared) {
    Log::Warning(path.empty() ? "Audio clip registered without a resource path; ignored"
                              : "No audio clip given for \"" + std::string(path) + "\"; ignored");
    return nullptr;
  }
  Registry& r = TheRegistry();
  auto it = r.clips.find(path);
  if (it != r.clips.end()) {
    it->second = shared;
  } else {
    r.clips.emplace(std::string(path), shared);
  }
  if (auto w = r.warned.find(path); w != r.warned.end()) r.warned.erase(w);
  return shared;
}

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view path) {
  Registry& r = TheRegistry();
  auto it = r.clips.find(path);
  if (it != r.clips.end()) return it->second;
  if (r.warned.find(path) == r.warned.end()) {
    r.warned.emplace(path);
    Log::Warning("Unknown sound resource \"" + std::string(path) + "\"; nothing will play");
  }
  return nullptr;
}

bool AudioClips::Has(std::string_view path) {
  const Registry& r = TheRegistry();
  return r.clips.find(path) != r.clips.end();
}

void AudioClips::Clear() {
  Registry& r = TheRegistry();
  r.clips.clear();
  r.warned.clear();
}

size_t AudioClips::Count() {
  return TheRegistry().clips.size();
}

std::vector<std::string> AudioClips::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, clip] : TheRegistry().clips) paths.push_back(path);
  return paths;
}

}  // namespace ts
