/*
 * Gathers triangles and upright boxes into arrays that a mesh build reads. The first bad input is
 * recorded in fault_, and from then on adding and appending change nothing until Clear(). Indices
 * are shifted as they are stored so that they point into the shared vertex array, and walkable_
 * gets one entry per index triple. AddBox either stores a solid box or hands its twelve triangles
 * to AddTriangles.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {
bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void NavMeshGeometry::AddTriangles(const std::vector<Vec3>& vertices,
                                   const std::vector<int>& indices, bool walkable) {
  // The checks finish before the first insert, so a call with one bad index or vertex adds nothing
  // at all.
  if (fault_.empty()) {
    if (indices.size() % 3 != 0) {
      fault_ =
          "triangle index count " + std::to_string(indices.size()) + " is not a multiple of three";
    } else {
      for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
          fault_ = "triangle index " + std::to_string(i) + " is outside the " +
                   std::to_string(vertices.size()) + " vertices";
          break;
        }
    }
    if (fault_.empty())
      for (const Vec3& v : vertices)
        if (!Finite(v)) {
          fault_ = "a vertex coordinate is not a finite number";
          break;
        }
  }
  if (!fault_.empty()) return;  // keep the geometry consistent; Validate() reports the fault
  // The caller's indices count from its own first vertex. With 8 vertices already stored, an
  // incoming triple 0, 1, 2 becomes 8, 9, 10.
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
  walkable_.insert(walkable_.end(), indices.size() / 3, walkable ? 1 : 0);
}

void NavMeshGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkable) {
  AddTriangles({a, b, c}, {0, 1, 2}, walkable);
}

void NavMeshGeometry::AddBox(Vec3 center, Vec3 h, Quat rotation, bool walkable) {
  if (!fault_.empty()) return;
  if (!Finite(center) || !Finite(h) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
      !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
    fault_ = "a box has a coordinate that is not a finite number";
    return;
  }
  if (h.x < 0 || h.y < 0 || h.z < 0) {
    fault_ = "a box has a negative size";
    return;
  }
  rotation = rotation.Normalized();
  const Vec3 up = rotation * Vec3::Up();
  // The rotated up axis has y = cos(tilt), so this accepts a tilt of up to about a quarter of a
  // degree. A box turned upside down has y = -1 and goes on as triangles.
  if (up.y > 1 - 1e-5f) {
    const Vec3 x = rotation * Vec3::Right();
    const float len = std::sqrt(x.x * x.x + x.z * x.z);
    // A turn about the vertical takes local x to (cos, 0, -sin), hence the minus sign. A quarter
    // turn gives x = (0, 0, -1), stored as cos 0 and sin 1. Dividing by the length on the ground
    // plane keeps the pair a unit vector when a slight tilt has shortened it.
    boxes_.push_back({center, h, x.x / len, -x.z / len, walkable});
    return;
  }
  std::vector<Vec3> v;
  v.reserve(8);
  for (int i = 0; i < 8; ++i) {
    Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    v.push_back(center + rotation * local);
  }
  // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2. Faces wound
  // counter-clockwise seen from outside.
  static const std::vector<int> kFaces = {
      0, 4, 6, 0, 6, 2,  // -x
      1, 3, 7, 1, 7, 5,  // +x
      0, 1, 5, 0, 5, 4,  // -y
      2, 6, 7, 2, 7, 3,  // +y
      0, 2, 3, 0, 3, 1,  // -z
      4, 5, 7, 4, 7, 6,  // +z
  };
  AddTriangles(v, kFaces, walkable);
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
  // An earlier fault of this geometry wins over the other's. With either one set, none of the
  // other's boxes or triangles are taken.
  if (fault_.empty()) fault_ = other.fault_;
  if (!fault_.empty()) return;
  boxes_.insert(boxes_.end(), other.boxes_.begin(), other.boxes_.end());
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  for (int i : other.indices_) indices_.push_back(base + i);
  walkable_.insert(walkable_.end(), other.walkable_.begin(), other.walkable_.end());
}

void NavMeshGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  walkable_.clear();
  boxes_.clear();
  fault_.clear();
}

// Leaves min and max untouched when it returns false.
bool NavMeshGeometry::Bounds(Vec3& min, Vec3& max) const {
  bool any = false;
  auto grow = [&](Vec3 p) {
    if (!any) {
      min = max = p;
      any = true;
      return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  };
  // Goes through the indices rather than the vertices, so a vertex that no triangle uses does not
  // widen the bounds.
  for (int i : indices_) grow(vertices_[i]);
  for (const Box& b : boxes_)
    for (int i = 0; i < 4; ++i) {
      Vec3 c = b.FootprintCorner(i);
      // Footprint corners come with y = 0, so the height is filled in here: a box centred at y = 1
      // with half height 0.5 contributes 0.5 and 1.5.
      grow({c.x, b.center.y - b.halfExtents.y, c.z});
      grow({c.x, b.center.y + b.halfExtents.y, c.z});
    }
  return any;
}

std::string NavMeshGeometry::Validate() const {
  return fault_;
}

}  // namespace ts
