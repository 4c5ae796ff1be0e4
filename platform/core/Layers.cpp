/*
 * Translates between layer names and indices through one process-wide table, built on first use
 * with five names. Lookups scan it in index order, so the lower index wins if a name occurs twice.
 * Define replaces whatever a valid slot holds, while Ensure fills only empty ones.
 */
#include "platform/core/Layers.h"

#include "platform/core/Log.h"

namespace ts {

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Names()[layer];
}

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

int Layers::Ensure(std::string_view name, int preferred) {
  int layer = NameToLayer(name);
  if (layer >= 0) return layer;
  auto& n = Names();
  if (preferred >= 0 && preferred < kCount && n[preferred].empty()) {
    n[preferred] = std::string(name);
    return preferred;
  }
  // Indices 3, 6 and 7 also start unnamed, but Ensure gives them out only when asked through
  // `preferred`.
  for (int i = 8; i < kCount; ++i)
    if (n[i].empty()) {
      n[i] = std::string(name);
      return i;
    }
  Log::Error("no free layer for \"" + std::string(name) + "\"");
  return -1;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // "Default" and "UI" set bits 0 and 5, giving 0x21.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace ts
