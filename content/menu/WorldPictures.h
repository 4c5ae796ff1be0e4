#pragma once
// Pictures of the worlds, painted from each world's own wall and floor textures: a wall across
// the top, the ground below, a dark tomb standing on it and the night closing in at the edges.
// The world buttons and the loading screens show them. Registered in the sprite atlas as
// "World1" … "World5".
#include <string>

#include "platform/render/Image.h"

namespace ts {

struct WorldMazeConfig;

class WorldPictures {
 public:
  static constexpr int WIDTH = 256;
  static constexpr int HEIGHT = 160;

  static std::string Name(int world);
  // The picture of a world (a plain night picture when the world has no textures).
  static Image Paint(const WorldMazeConfig& world);
  // Paints and registers every world of the game's table not registered yet; how many worlds
  // there are.
  static int RegisterAll();
};

}  // namespace ts
