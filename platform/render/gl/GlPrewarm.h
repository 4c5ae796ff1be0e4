#pragma once
// Draws once each shader program and pipeline state the loaded scenes can draw with (see
// DrawStates), so that none is first met in the middle of play. A GL driver may compile a
// program only when it is first drawn with, and a software rasterizer (llvmpipe) compiles a new
// fragment function for every combination of program, blend, depth state, target format and
// sampled texture kind: met for the first time (the first decal, the first particle-kind mesh,
// the killing spree's vignette) each costs several milliseconds. Each costs memory as well (the driver keeps every compiled program and
// variant), so only the states the scenes can draw are prepared, not every combination.
//
// Each state is drawn with a zero viewport, so the driver builds all it needs while no pixel
// changes. The work is split into steps, so a frame loop can spend only its idle time on it.
// The backend tells which states its frames draw (Met), so none is drawn twice, and counts the
// states a frame met that no survey asked for.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/MeshData.h"
#include "platform/render/DrawStates.h"

namespace ts {

class GlBackend;

class GlPrewarm {
 public:
  enum class Pass : uint8_t { Shadow, Opaque, Decal, Transparent, Particles, Post, Overlay };
  enum class Blend : uint8_t { None, Alpha, SrcAlphaOne, OneOne, Multiply };
  // The sampling of a texture as a number 0–7 (repeat 1, mipmaps 2, linear 4), or kNoTexture.
  static constexpr int kNoTexture = 8;
  static int SamplingCode(const DrawStates::Sampling& s) {
    return s.textured ? (s.repeat ? 1 : 0) | (s.mipmaps ? 2 : 0) | (s.linear ? 4 : 0) : kNoTexture;
  }
  struct Item {
    Pass pass;
    int program;     // the surface variant bits, or for the shadow pass 1 with parts
    int sampling;  // of the texture on unit 0 (SamplingCode)
    Blend blend;
    uint32_t Key() const {
      return static_cast<uint32_t>(pass) | static_cast<uint32_t>(program) << 3 |
             static_cast<uint32_t>(sampling) << 7 | static_cast<uint32_t>(blend) << 11;
    }
  };
  static constexpr uint32_t kKeys = 1u << 14;

  explicit GlPrewarm(GlBackend& backend);
  ~GlPrewarm();
  GlPrewarm(const GlPrewarm&) = delete;
  GlPrewarm& operator=(const GlPrewarm&) = delete;

  // Queues every state `states` can draw that is neither prepared nor queued yet.
  void Prepare(const DrawStates& states);
  // Draws queued states for about `budgetMs` (at least one); true once none is left.
  bool Run(double budgetMs);
  size_t Remaining() const { return items_.size() - next_ + waiting_.size(); }
  // A frame draws with `item`'s state (the backend calls it for each of its draws).
  void Met(const Item& item) {
    if (!known_[item.Key()]) MetFirst(item);
  }
  // States frames met while nothing was left to prepare: states no survey foresaw.
  int UnpreparedMet() const { return unprepared_; }

 private:
  // False when the item cannot be drawn yet (the parts texture is not made until a model is
  // drawn); it is tried again later.
  bool Draw(const Item& item);
  void Restore();
  void Add(const Item& item);
  void MetFirst(const Item& item);
  GLuint TextureFor(int sampling);

  GlBackend& b_;
  std::vector<Item> items_;
  size_t next_ = 0;
  std::vector<Item> waiting_;
  std::vector<bool> known_ = std::vector<bool>(kKeys);  // drawn, by a frame or here
  std::vector<bool> queued_ = std::vector<bool>(kKeys);
  int unprepared_ = 0;
  MeshPtr mesh_;
  // Textures sampled the ways the game's are, by sampling code, made when first needed.
  std::map<int, GLuint> textures_;
};

}  // namespace ts
