/*
 * Keeps one table of recipes, each pairing a name with a function that paints a picture and wraps
 * it in a material. The first look-up runs every recipe once and indexes the results by name;
 * later look-ups only read that map. The name list and the two surface queries read the table's
 * names and flags alone, so they cost no texture generation. Adding a material therefore means one
 * new entry in the table, plus its name constant.
 */
#include "content/materials/MazeMaterials.h"

#include <functional>
#include <map>

#include "content/materials/ProceduralTextures.h"
#include "platform/core/Parallel.h"
#include "platform/render/Texture.h"

namespace ts {

namespace {

constexpr int kSurfaceSize = 128;
constexpr int kDecalSize = 64;

// Holds the work rather than the result: each call of `make` builds a new material, so sharing
// relies on the look-up calling it once per entry.
struct Recipe {
  const char* name;
  bool surface;  // may be a world's wall or floor
  std::function<MaterialPtr()> make;
};

// `size` must be the size `px` was painted with, since the texture takes both its sides from it:
// 128 means a buffer of 128 * 128 * 4 bytes.
MaterialPtr Lit(const char* name, ProceduralTextures::Pixels px, int size, Vec2 tiling = {1, 1}) {
  MaterialPtr m = Material::Create(Material::Kind::Lit, Color::White(),
                                   Texture::Create(name, size, size, std::move(px)), name);
  m->tiling = tiling;
  return m;
}

// The picture must be kDecalSize pixels a side, as the texture's size is fixed here.
MaterialPtr DecalMaterial(const char* name, ProceduralTextures::Pixels px) {
  MaterialPtr m =
      Material::Create(Material::Kind::Decal, Color::White(),
                       Texture::Create(name, kDecalSize, kDecalSize, std::move(px)), name);
  // A decal is a single patch, so its picture must not wrap: with repeat on, sampling at the rim
  // would bring in the opposite edge.
  m->texture->repeat = false;
  return m;
}

using PT = ProceduralTextures;

// Each world has its own look: grey crypt, green moss garden, bone-white ossuary, warm sandstone
// and black obsidian with glowing cracks. Walls are blocks, floors rough ground.
const std::vector<Recipe>& Recipes() {
  // Building the table paints nothing yet. Names must be unique: they are the keys of the look-up,
  // and the order here is the order in which names are listed.
  static const std::vector<Recipe> recipes = {
      {MazeMaterials::CRYPT_STONE, true,
       [] {
         // The 4 x 3 blocks are 32 pixels high and about 42.7 wide. Two repeats in u and one in v
         // give six blocks across but keep the stain, which gathers at one end of the picture,
         // from showing a second time halfway up.
         return Lit(MazeMaterials::CRYPT_STONE,
                    PT::Blocks(kSurfaceSize, 4, 3, {0.52f, 0.52f, 0.55f}, {0.22f, 0.21f, 0.22f},
                               {0.18f, 0.16f, 0.14f, 0.35f}, 101),
                    kSurfaceSize, {2, 1});
       }},
      {MazeMaterials::PACKED_DIRT, true,
       [] {
         // Ground has no top or bottom, so it can repeat equally in both directions.
         return Lit(MazeMaterials::PACKED_DIRT,
                    PT::Ground(kSurfaceSize, {0.36f, 0.27f, 0.19f}, {0.25f, 0.19f, 0.13f},
                               {0.4f, 0.33f, 0.26f}, 102),
                    kSurfaceSize, {2, 2});
       }},
      {MazeMaterials::MOSSY_STONE, true,
       [] {
         return Lit(MazeMaterials::MOSSY_STONE,
                    PT::Blocks(kSurfaceSize, 4, 3, {0.46f, 0.49f, 0.45f}, {0.2f, 0.23f, 0.18f},
                               {0.22f, 0.45f, 0.16f, 0.9f}, 201),
                    kSurfaceSize, {2, 1});
       }},
      {MazeMaterials::MOSS_TURF, true,
       [] {
         return Lit(MazeMaterials::MOSS_TURF,
                    PT::Ground(kSurfaceSize, {0.24f, 0.4f, 0.16f}, {0.16f, 0.27f, 0.11f},
                               {0.38f, 0.36f, 0.3f}, 202),
                    kSurfaceSize, {2, 2});
       }},
      {MazeMaterials::BONE_BRICK, true,
       [] {
         // Six courses of four make smaller bricks than the crypt's blocks: about 21.3 pixels high
         // and 32 wide.
         return Lit(MazeMaterials::BONE_BRICK,
                    PT::Blocks(kSurfaceSize, 6, 4, {0.86f, 0.83f, 0.74f}, {0.4f, 0.36f, 0.3f},
                               {0.45f, 0.38f, 0.28f, 0.5f}, 301),
                    kSurfaceSize, {2, 1});
       }},
      {MazeMaterials::ASH_GROUND, true,
       [] {
         return Lit(MazeMaterials::ASH_GROUND,
                    PT::Ground(kSurfaceSize, {0.42f, 0.41f, 0.4f}, {0.3f, 0.29f, 0.29f},
                               {0.62f, 0.6f, 0.55f}, 302),
                    kSurfaceSize, {2, 2});
       }},
      {MazeMaterials::SANDSTONE, true,
       [] {
         return Lit(MazeMaterials::SANDSTONE,
                    PT::Blocks(kSurfaceSize, 3, 2, {0.8f, 0.62f, 0.4f}, {0.5f, 0.36f, 0.22f},
                               {0.6f, 0.4f, 0.25f, 0.4f}, 401),
                    kSurfaceSize, {2, 1});
       }},
      {MazeMaterials::DUNE_SAND, true,
       [] {
         return Lit(MazeMaterials::DUNE_SAND,
                    PT::Ground(kSurfaceSize, {0.86f, 0.74f, 0.52f}, {0.72f, 0.58f, 0.38f},
                               {0.6f, 0.5f, 0.4f}, 402),
                    kSurfaceSize, {2, 2});
       }},
      {MazeMaterials::OBSIDIAN, true,
       [] {
         // The mortar is brighter than the blocks here (red 0.55 against 0.16), which turns the
         // joints into glowing cracks. It is plain colour in the picture, on the same kind of lit
         // material as the other walls.
         return Lit(MazeMaterials::OBSIDIAN,
                    PT::Blocks(kSurfaceSize, 4, 2, {0.16f, 0.14f, 0.2f}, {0.55f, 0.14f, 0.05f},
                               {0.35f, 0.08f, 0.05f, 0.5f}, 501),
                    kSurfaceSize, {2, 1});
       }},
      {MazeMaterials::EMBER_ROCK, true,
       [] {
         return Lit(MazeMaterials::EMBER_ROCK,
                    PT::Ground(kSurfaceSize, {0.3f, 0.12f, 0.08f}, {0.14f, 0.1f, 0.1f},
                               {0.9f, 0.4f, 0.1f}, 502),
                    kSurfaceSize, {2, 2});
       }},
      {MazeMaterials::PILLAR_STONE, false,
       [] {
         // Not a surface: Find still returns it, but IsSurface rejects it for a world's walls and
         // floors.
         return Lit(MazeMaterials::PILLAR_STONE,
                    PT::Grain(kSurfaceSize, {0.38f, 0.37f, 0.36f}, {0.12f, 0.12f, 0.12f}, 601),
                    kSurfaceSize);
       }},
      {MazeMaterials::TOMB_GRANITE, false,
       [] {
         return Lit(MazeMaterials::TOMB_GRANITE,
                    PT::Grain(kSurfaceSize, {0.5f, 0.5f, 0.54f}, {0.15f, 0.15f, 0.18f}, 602),
                    kSurfaceSize);
       }},
      {MazeMaterials::BONE_WHITE, false,
       [] {
         return Lit(MazeMaterials::BONE_WHITE,
                    PT::Grain(kSurfaceSize, {0.92f, 0.9f, 0.82f}, {0.5f, 0.45f, 0.38f}, 603),
                    kSurfaceSize);
       }},
      {MazeMaterials::DEAD_BARK, false,
       [] {
         // Three repeats in v against one in u squeeze the grain along v.
         return Lit(MazeMaterials::DEAD_BARK,
                    PT::Grain(kSurfaceSize, {0.3f, 0.24f, 0.2f}, {0.1f, 0.08f, 0.06f}, 604),
                    kSurfaceSize, {1, 3});
       }},
      {MazeMaterials::WALL_GRIME, false,
       [] {
         // With `spots` at 0 the clump step is skipped and the patch stays in one piece.
         return DecalMaterial(MazeMaterials::WALL_GRIME,
                              PT::Blotch(kDecalSize, {0.12f, 0.1f, 0.08f, 0.7f}, 0, 701));
       }},
      {MazeMaterials::MOSS_PATCH, false,
       [] {
         // At 0.45 the patch breaks up: it vanishes where the clump noise is 0.45 or less and
         // keeps its full alpha from 0.65 up.
         return DecalMaterial(MazeMaterials::MOSS_PATCH,
                              PT::Blotch(kDecalSize, {0.2f, 0.42f, 0.12f, 0.85f}, 0.45f, 702));
       }},
  };
  return recipes;
}

}  // namespace

MaterialPtr MazeMaterials::Find(std::string_view name) {
  // The first look-up makes every material at once, each texture on its own thread: reading the
  // worlds table asks for all the worlds' surfaces before the game starts, and a level uses
  // most of the rest.
  static const std::map<std::string, MaterialPtr, std::less<>> made = [] {
    const std::vector<Recipe>& recipes = Recipes();
    std::vector<MaterialPtr> materials(recipes.size());
    // Each task writes only its own slot of a vector sized beforehand, so no lock is needed; the
    // loop below relies on every task having finished. A recipe must not call Find, because `made`
    // is still being initialised at this point.
    Parallel::For(recipes.size(), [&](size_t i) { materials[i] = recipes[i].make(); });
    std::map<std::string, MaterialPtr, std::less<>> byName;
    // emplace keeps the first entry of a name, so a duplicate further down the table would be made
    // and then dropped.
    for (size_t i = 0; i < recipes.size(); ++i) byName.emplace(recipes[i].name, materials[i]);
    return byName;
  }();
  // The transparent std::less<> compares the string_view with the keys directly, without building
  // a std::string for each look-up.
  auto it = made.find(name);
  return it != made.end() ? it->second : nullptr;
}

const std::vector<std::string>& MazeMaterials::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Recipe& r : Recipes()) v.emplace_back(r.name);
    return v;
  }();
  return names;
}

bool MazeMaterials::IsSurface(std::string_view name) {
  // Compares characters, not pointers, because `name` is a string_view. The table is short enough
  // to scan.
  for (const Recipe& r : Recipes())
    if (r.surface && name == r.name) return true;
  return false;
}

std::string MazeMaterials::SurfaceNameList() {
  std::string out;
  // `out` is empty only before the first surface, so the separator goes in front of each later one
  // and none trails at the end.
  for (const Recipe& r : Recipes())
    if (r.surface) out += (out.empty() ? "" : ", ") + std::string(r.name);
  return out;
}

}  // namespace ts
