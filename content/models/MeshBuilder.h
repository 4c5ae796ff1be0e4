#pragma once
// Builds low-poly meshes from primitives into MeshData with normals, uvs and vertex colours.
// Every primitive is placed by a matrix (MeshBuilder::Place) in the mesh's own space and keeps
// counter-clockwise front faces, also under a mirroring matrix. Curved primitives have smooth
// normals unless flat shading is switched on, which gives the faceted look of hard-edged models.
//
//   MeshBuilder b("Crate");
//   b.Box({1, 1, 1}, kWood).Cylinder(0.1f, 0.1f, 1.2f, 6, kIron, MeshBuilder::Place({0, 0.6f, 0}));
//   MeshPtr mesh = b.Build();
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshData.h"

namespace ts {

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name = "");

  // Translation, rotation (Euler degrees) and scale in one matrix.
  static Mat4 Place(Vec3 position, Vec3 eulerDegrees = {}, Vec3 scale = Vec3::One());

  // Faceted normals for the curved primitives that follow.
  MeshBuilder& SetFlatShading(bool flat);
  // Build() merges vertices at the same place into one (normals averaged, the first one's uv
  // and colour kept): for meshes drawn only into depth, such as shadow casters, where only
  // positions count and fewer vertices are less work.
  MeshBuilder& SetWelded(bool welded);
  // Level of detail of the primitives that follow: 0 as asked; at level 1 curved primitives
  // get about two thirds of their segments (at least 4) and one ring fewer, at level 2 half
  // their segments (at least 3; spheres 5) and half their rings (at least 2; spheres 3). Never
  // more than asked. Models also ask Level() to leave out small details at the coarse levels.
  MeshBuilder& SetLevel(int level);
  int Level() const { return level_; }

  // A box of `size` centred on the origin.
  MeshBuilder& Box(Vec3 size, Color color, const Mat4& xf = Mat4::Identity());
  // A truncated cone along y from -height/2 (bottomRadius) to +height/2 (topRadius); a radius of
  // 0 makes a cone. Caps close the ends.
  MeshBuilder& Cylinder(float bottomRadius, float topRadius, float height, int segments,
                        Color color, const Mat4& xf = Mat4::Identity(), bool caps = true);
  MeshBuilder& Cone(float radius, float height, int segments, Color color,
                    const Mat4& xf = Mat4::Identity());
  // A capsule along y, `height` from end to end (at least 2 * radius).
  MeshBuilder& Capsule(float radius, float height, int segments, int rings, Color color,
                       const Mat4& xf = Mat4::Identity());
  // A low-poly sphere: `segments` around, `rings` from pole to pole.
  MeshBuilder& Sphere(float radius, int segments, int rings, Color color,
                      const Mat4& xf = Mat4::Identity());
  // A flat rectangle in the xz plane facing +y.
  MeshBuilder& Plane(float sizeX, float sizeZ, Color color, const Mat4& xf = Mat4::Identity());
  // A flat rectangle in the xy plane facing +z.
  MeshBuilder& Quad(float sizeX, float sizeY, Color color, const Mat4& xf = Mat4::Identity());
  // A 2-D outline in the xy plane (either winding, simple polygon, concave allowed) extruded
  // along z from -depth/2 to +depth/2, with both caps.
  MeshBuilder& Extrude(const std::vector<Vec2>& outline, float depth, Color color,
                       const Mat4& xf = Mat4::Identity());
  // Another mesh placed by `xf`; its colours are kept (white where it has none).
  MeshBuilder& Merge(const MeshData& other, const Mat4& xf = Mat4::Identity());

  size_t VertexCount() const { return data_.positions.size(); }
  size_t TriangleCount() const { return data_.TriangleCount(); }
  const MeshData& Data() const { return data_; }
  // The finished mesh; the builder is left empty.
  MeshPtr Build();

  // Triangles of a simple polygon (ear clipping), as index triples into `outline`, with the
  // polygon's own winding. Degenerate outlines give fewer or no triangles, never bad indices.
  static std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline);

 private:
  struct Ring {
    float radius, y;  // profile point
    float nr, ny;     // profile normal
    float v;          // texture coordinate along the profile
  };
  void Begin(const Mat4& xf);
  uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv, Color c);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void Lathe(const std::vector<Ring>& profile, int segments, Color color);
  void Disc(float radius, float y, bool up, int segments, Color color);
  void EndCurved(size_t firstIndex);
  void Weld();

  int Segments(int segments) const;
  int Rings(int rings) const;

  MeshData data_;
  bool flat_ = false;
  bool welded_ = false;
  int level_ = 0;
  Mat4 xf_;
  Mat4 normalXf_;
  bool mirrored_ = false;
};

}  // namespace ts
