/*
 * Keeps one process-wide table of clips by resource path. A path can be registered with a finished
 * clip, or reserved with an empty one that is handed out at once and filled later. Filling happens
 * directly through Fill(), or through Demand(), which runs a maker stored by FillOnDemand(). A
 * maker exists only while its path is reserved, so Reserve() has to come before FillOnDemand().
 */
#include "platform/audio/AudioClips.h"

#include <map>
#include <set>

#include "platform/core/Log.h"

namespace ts {

namespace {

// The transparent std::less<> lets a string_view be looked up without building a string.
struct Registry {
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::set<std::string, std::less<>> warned;
  // Clips registered by Reserve and not filled yet; the same objects as in `clips`.
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> reserved;
  // Reserved clips to be made when first played, by path.
  std::map<std::string, std::function<AudioClip()>, std::less<>> makers;
};

Registry& TheRegistry() {
  // Built on first use, so other static initialisers can already register clips.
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
  // A different clip ends a pending reservation and its maker; otherwise a later Fill() would
  // write into an object the table no longer hands out.
  if (auto p = r.reserved.find(path); p != r.reserved.end() && p->second != shared) {
    r.reserved.erase(p);
    r.makers.erase(std::string(path));
  }
  return shared;
}

std::shared_ptr<const AudioClip> AudioClips::Reserve(std::string_view path) {
  if (path.empty()) {
    Log::Warning("Audio clip reserved without a resource path; ignored");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->SetName(std::string(path));
  // Registering first drops any older reservation of this path together with its maker, before the
  // new one is recorded.
  Register(path, std::shared_ptr<const AudioClip>(clip));
  TheRegistry().reserved[std::string(path)] = clip;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClips::Fill(std::string_view path, AudioClip clip) {
  Registry& r = TheRegistry();
  auto it = r.reserved.find(path);
  if (it == r.reserved.end()) return nullptr;
  // Takes over the pointer before the entry that holds it is erased.
  std::shared_ptr<AudioClip> target = std::move(it->second);
  r.reserved.erase(it);
  if (auto m = r.makers.find(path); m != r.makers.end()) r.makers.erase(m);
  // Named before the assignment below, which overwrites the whole object. Assigning into the
  // reserved object, not swapping pointers, gives the samples to everyone who already holds it.
  clip.SetName(std::string(path));
  *target = std::move(clip);
  return target;
}

bool AudioClips::FillOnDemand(std::string_view path, std::function<AudioClip()> make) {
  Registry& r = TheRegistry();
  if (r.reserved.find(path) == r.reserved.end() || !make) return false;
  r.makers[std::string(path)] = std::move(make);
  return true;
}

bool AudioClips::Demand(const AudioClip& clip) {
  if (!clip.IsEmpty()) return true;
  Registry& r = TheRegistry();
  // Finds the maker by the identity of the reserved object, not by the clip's name.
  for (auto& [path, make] : r.makers) {
    auto reserved = r.reserved.find(path);
    if (reserved == r.reserved.end() || reserved->second.get() != &clip) continue;
    // Maker and path are taken out first because erasing the entry destroys both. Erasing before
    // the call also means a maker that demands its own clip gets false instead of recursing. The
    // loop must not go on after this, as its iterator is gone.
    std::function<AudioClip()> maker = std::move(make);
    const std::string name = path;
    r.makers.erase(name);
    Fill(name, maker());
    // False when the maker produced an empty clip; it is not tried again.
    return !clip.IsEmpty();
  }
  return false;
}

bool AudioClips::IsOnDemand(std::string_view path) {
  const Registry& r = TheRegistry();
  return r.makers.find(path) != r.makers.end();
}

bool AudioClips::IsReserved(std::string_view path) {
  const Registry& r = TheRegistry();
  return r.reserved.find(path) != r.reserved.end();
}

// Returns a reserved clip as it is, possibly still empty, and does not run its maker. An unknown
// path is logged once until Clear() or a registration of that path.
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
  // Clips still held elsewhere live on, but a reserved one can no longer be filled.
  r.clips.clear();
  r.warned.clear();
  r.reserved.clear();
  r.makers.clear();
}

size_t AudioClips::Count() {
  return TheRegistry().clips.size();
}

std::vector<std::string> AudioClips::Paths() {
  std::vector<std::string> paths;
  // The map is ordered, so the paths come out sorted, reserved ones included.
  for (const auto& [path, clip] : TheRegistry().clips) paths.push_back(path);
  return paths;
}

}  // namespace ts
