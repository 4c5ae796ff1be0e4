#pragma once
// The 32 named layers objects are sorted into for ray masks and collision filtering. Limits:
// layers are 0–31 (a mask bit each); Ensure puts new names in the user layers, 8 and up.
// Names are process-wide, not per scene. Cost: NameToLayer and GetMask compare names one by one
// (at most 32 per name): look a layer or mask up once and keep it.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ts {

class Layers {
 public:
  static constexpr int kCount = 32;
  // Index of a named layer, -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void Define(int layer, std::string name);
  // The layer named `name`: the existing one, else defined at `preferred` when that is free,
  // else at the first free user layer (8 and up). -1 with one error when all are taken.
  static int Ensure(std::string_view name, int preferred);
  // Mask with the bits of the named layers (unknown names add nothing).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kAll = 0xffffffffu;

 private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace ts
