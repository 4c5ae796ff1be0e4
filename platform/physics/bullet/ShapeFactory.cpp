/*
 * Builds a Bullet shape from collider settings with the scale already applied. Boxes, spheres and
 * capsules are computed directly in Make; meshes go through MakeMesh, which gives a convex hull
 * for a moving body and otherwise a triangle mesh over arrays handed back to the caller. A null
 * result comes with a reason in `error`, but `error` can also be filled beside a usable shape when
 * some triangles were left out.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MeshData.h"
#include "platform/physics/bullet/BulletMath.h"

namespace ts {

namespace {

// Below this a dimension is taken as this: Bullet needs shapes with some volume.
constexpr float kMinDimension = 1e-3f;

// The sign is dropped as well: -2 becomes 2, and 0 becomes 0.001.
float Dim(float v) {
  return std::max(std::fabs(v), kMinDimension);
}

std::unique_ptr<btCollisionShape> MakeMesh(const ColliderShape& s, Vec3 scale, bool convex,
                                           std::unique_ptr<TriangleMeshData>& out,
                                           std::string& error) {
  const MeshData* m = s.mesh;
  if (!m) {
    error = "has no mesh";
    return nullptr;
  }
  const size_t n = m->positions.size();
  for (const Vec3& p : m->positions)
    if (!IsFinite(p)) {
      error = "mesh '" + m->name + "' has a position that is not a finite number";
      return nullptr;
    }
  auto data = std::make_unique<TriangleMeshData>();
  size_t skipped = 0;
  // The bound leaves out an incomplete last triangle: with 7 indices, t takes 0 and 3, and the
  // seventh index is not read.
  for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    uint32_t a = m->indices[t], b = m->indices[t + 1], c = m->indices[t + 2];
    if (a >= n || b >= n || c >= n) {
      ++skipped;
      continue;
    }
    data->indices.insert(data->indices.end(),
                         {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  // Only a warning at this point: building goes on with the valid triangles, and the text is
  // replaced below if there are none.
  if (skipped > 0 || m->indices.size() % 3 != 0) {
    error = "mesh '" + m->name + "' has " + std::to_string(skipped) +
            " triangle(s) with an index out of range or an incomplete triangle; they are left out";
  }
  if (data->indices.empty()) {
    error = "mesh '" + m->name + "' has no valid triangle";
    return nullptr;
  }
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Points are taken through the indices, so vertices that no valid triangle uses do not widen
    // the hull. Passing false puts off the bounds update to the single call after the loop.
    for (int i : data->indices) hull->addPoint(ToBt(m->positions[i] * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  // All vertices are copied, even unused ones, so the indices stay correct without renumbering.
  data->vertices.reserve(n * 3);
  for (const Vec3& p : m->positions) {
    Vec3 q = p * scale;
    data->vertices.insert(data->vertices.end(), {q.x, q.y, q.z});
  }
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(n);
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = sizeof(btScalar) == sizeof(double) ? PHY_DOUBLE : PHY_FLOAT;
  data->array = std::make_unique<btTriangleIndexVertexArray>();
  data->array->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
  // Moving the pointer leaves the arrays where they are, so the addresses given to Bullet stay
  // valid. They must not be resized while the shape exists.
  out = std::move(data);
  return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> ShapeFactory::Make(const ColliderShape& s, Vec3 scale,
                                                     bool convex,
                                                     std::unique_ptr<TriangleMeshData>& mesh,
                                                     std::string& error) {
  // This frees the mesh data the caller passed in, so a shape still built over it must be gone
  // first.
  mesh.reset();
  error.clear();
  if (!IsFinite(scale) || !IsFinite(s.center) || !IsFinite(s.size) || !std::isfinite(s.radius) ||
      !std::isfinite(s.height)) {
    error = "has a size, centre or scale that is not a finite number";
    return nullptr;
  }
  Vec3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet takes half extents: size 2 at scale 3 gives 3.
      Vec3 half = s.size * absScale * 0.5f;
      return std::make_unique<btBoxShape>(btVector3(Dim(half.x), Dim(half.y), Dim(half.z)));
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 at scale (1, 2, 1)
      // gives 1.
      float r = std::fabs(s.radius) * std::max({absScale.x, absScale.y, absScale.z});
      return std::make_unique<btSphereShape>(Dim(r));
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float side = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
      float r = Dim(std::fabs(s.radius) * side);
      // Bullet's capsule height is the distance between the cap centres, so both radii come off:
      // height 2 with radius 0.5 leaves 1. A height below the diameter gives 0, which is a sphere.
      float segment = std::max(std::fabs(s.height) * absScale[axis] - 2 * r, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, segment);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, segment);
      return std::make_unique<btCapsuleShape>(r, segment);
    }
    case ColliderShape::Kind::Mesh:
      return MakeMesh(s, scale, convex, mesh, error);
  }
  error = "has an unknown shape";
  return nullptr;
}

}  // namespace ts
