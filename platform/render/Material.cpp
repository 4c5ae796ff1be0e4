/*
 * Builds materials: a new one per call, or the one default that renderers without a material
 * share.
 */
#include "platform/render/Material.h"

namespace ts {

Material::Material(Kind k, Color c, TexturePtr tex, std::string n)
    : name(std::move(n)), kind(k), color(c), texture(std::move(tex)) {}

std::shared_ptr<Material> Material::Create(Kind kind, Color color, TexturePtr texture,
                                           std::string name) {
  return std::make_shared<Material>(kind, color, std::move(texture), std::move(name));
}

const std::shared_ptr<Material>& Material::Default() {
  // Made on the first call and then kept, so changing it shows on all its users.
  static const std::shared_ptr<Material> m = Create(Kind::Lit, Color::White(), nullptr, "Default");
  return m;
}

}  // namespace ts
