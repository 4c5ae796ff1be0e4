/*
 * Presents a shared triangle mesh as a collider shape, and transforms its vertices into world
 * space for bounds and triangle lists. A collider without a mesh stays valid: it adds no triangles
 * and its bounds shrink to the object's position.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/ShapeGeometry.h"

namespace ts {

ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.mesh = mesh.get();
  // Shapes are compared by value, and the pointer stays the same when a mesh is edited in place,
  // so only the version reveals the edit.
  s.meshVersion = mesh ? mesh->version : 0;
  return s;
}

void MeshCollider::WorldBounds(Vec3& min, Vec3& max) const {
  std::vector<Vec3> v;
  if (mesh) {
    const Mat4& m = ObjectMatrix();
    v.reserve(mesh->positions.size());
    for (const Vec3& p : mesh->positions) v.push_back(m.MultiplyPoint(p));
  }
  if (v.empty()) {
    min = max = transform().Position();
    return;
  }
  ShapeGeometry::Bounds(v, 0, min, max);
}

void MeshCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                        std::vector<int>& indices) const {
  if (!mesh) return;
  const Mat4& m = ObjectMatrix();
  // Taken before any vertex is added: with 8 vertices already listed, mesh index 2 is written as
  // 10.
  const int base = static_cast<int>(vertices.size());
  const size_t n = mesh->positions.size();
  for (const Vec3& p : mesh->positions) vertices.push_back(m.MultiplyPoint(p));
  // Triangles with an index outside the mesh are left out.
  for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
    uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    indices.insert(indices.end(), {base + static_cast<int>(a), base + static_cast<int>(b),
                                   base + static_cast<int>(c)});
  }
}

}  // namespace ts
