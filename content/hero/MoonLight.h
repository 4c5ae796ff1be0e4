#pragma once
// The lighting of a night scene being built: a cold moon shining down at a slant with shadows,
// a dim blue ambient light so that shadowed walls still read, and a thin fog that swallows the
// far end of the maze into the night sky.
namespace ts {

class Light;
class Scene;

class MoonLight {
 public:
  static constexpr const char* NAME = "Moon";

  static Light* Create(Scene& scene);
};

}  // namespace ts
