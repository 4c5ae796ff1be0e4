#pragma once
// The triangles of a mesh collider as Bullet reads them: Bullet keeps pointers into these arrays,
// so they live as long as the shape built over them.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace ts {

struct TriangleMeshData {
  std::vector<btScalar> vertices;  // x, y, z per vertex, object scale applied
  std::vector<int> indices;        // three per triangle, every index valid
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

}  // namespace ts
