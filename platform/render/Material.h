#pragma once
// How a surface is drawn: the shader kind, a colour and an optional texture. Materials are
// shared between renderers through std::shared_ptr; changing a material changes every object
// that uses it. For a colour of one object only, use MeshRenderer::SetColor, or give the object
// its own copy (Clone).
//
// Kinds:
//   Lit      — lit by the sun and the ambient light, with shadows and fog (walls, floors, models)
//   Unlit    — colour × texture × vertex colour, with fog (glowing things, sky props)
//   Decal    — lit like Lit but alpha-blended over the surface below: depth-tested, no depth
//              write, pulled towards the camera by a polygon offset (moss, grime, blood)
//   Particle — camera-facing billboards of a ParticleSystem, additive or alpha-blended
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ts {

class Material {
 public:
  enum class Kind { Lit, Unlit, Decal, Particle };
  enum class Blend { Alpha, Additive };

  Material() = default;
  explicit Material(Kind kind, Color color = Color::White(), TexturePtr texture = nullptr,
                    std::string name = "");
  static std::shared_ptr<Material> Create(Kind kind, Color color = Color::White(),
                                          TexturePtr texture = nullptr, std::string name = "");

  std::string name;
  Kind kind = Kind::Lit;
  Color color = Color::White();
  TexturePtr texture;          // none: plain colour
  Vec2 tiling{1, 1};           ///< texture coordinates are multiplied by this (repeats per uv unit)
  Blend blend = Blend::Alpha;  // Particle materials only (decals always blend by alpha)

  void SetColor(Color c) { color = c; }
  Color GetColor() const { return color; }
  // A separate instance with the same settings (the texture stays shared).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  bool IsTransparent() const { return kind == Kind::Decal || kind == Kind::Particle; }

  // Drawn for renderers that have a mesh but no material: white, lit.
  static const std::shared_ptr<Material>& Default();
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace ts
