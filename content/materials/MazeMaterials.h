#pragma once
// The materials of maze levels by name: wall and floor surfaces of every world (the worlds table
// names them), pillars, tombs, decals and border props, each with its own generated texture.
// All made at the first look-up (in parallel) and shared: every renderer of one material draws
// with the same instance.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"

namespace ts {

class MazeMaterials {
 public:
  // Wall and floor materials the worlds table may name.
  static constexpr const char* CRYPT_STONE = "crypt_stone";
  static constexpr const char* PACKED_DIRT = "packed_dirt";
  static constexpr const char* MOSSY_STONE = "mossy_stone";
  static constexpr const char* MOSS_TURF = "moss_turf";
  static constexpr const char* BONE_BRICK = "bone_brick";
  static constexpr const char* ASH_GROUND = "ash_ground";
  static constexpr const char* SANDSTONE = "sandstone";
  static constexpr const char* DUNE_SAND = "dune_sand";
  static constexpr const char* OBSIDIAN = "obsidian";
  static constexpr const char* EMBER_ROCK = "ember_rock";
  // Dressing.
  static constexpr const char* PILLAR_STONE = "pillar_stone";
  static constexpr const char* TOMB_GRANITE = "tomb_granite";
  static constexpr const char* BONE_WHITE = "bone_white";
  static constexpr const char* DEAD_BARK = "dead_bark";
  static constexpr const char* WALL_GRIME = "wall_grime";
  static constexpr const char* MOSS_PATCH = "moss_patch";

  // The material of that name, or nullptr for an unknown name.
  static MaterialPtr Find(std::string_view name);
  // Every name, in a fixed order.
  static const std::vector<std::string>& Names();
  // The names a world may use for its walls and floors, comma-separated (for messages).
  static std::string SurfaceNameList();
  static bool IsSurface(std::string_view name);
};

}  // namespace ts
