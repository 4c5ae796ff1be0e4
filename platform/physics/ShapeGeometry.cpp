#include "platform/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {

bool Mirrored(const Mat4& m) {
  Vec3 x{m.At(0, 0), m.At(1, 0), m.At(2, 0)};
  Vec3 y{m.At(0, 1), m.At(1, 1), m.At(2, 1)};
  Vec3 z{m.At(0, 2), m.At(1, 2), m.At(2, 2)};
  return Dot(Cross(x, y), z) < 0;
}

}  // namespace

void ShapeGeometry::AppendBox(const Mat4& m, Vec3 center, Vec3 half, std::vector<Vec3>& vertices,
                              std::vector<int>& indices) {
  const int base = static_cast<int>(vertices.size());
  // Corner i has bit 0 set for +x, bit 1 for +y, bit 2 for +z.
  for (int i = 0; i < 8; ++i) {
    Vec3 p{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    vertices.push_back(m.MultiplyPoint(center + p));
  }
  // Faces counter-clockwise seen from outside.
  static const int kQuads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                   {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  const bool flip = Mirrored(m);
  for (const auto& q : kQuads) {
    int tri[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
    for (auto& t : tri) {
      if (flip) std::swap(t[1], t[2]);
      for (int k : t) indices.push_back(base + k);
    }
  }
}

void ShapeGeometry::AppendCapsule(Vec3 worldCenter, Quat frame, float radius, float halfSegment,
                                  std::vector<Vec3>& vertices, std::vector<int>& indices) {
  constexpr int kSegments = 12;
  constexpr int kHalfRings = 3;  // rings from a pole to the equator
  const int base = static_cast<int>(vertices.size());
  // Rows from the top pole down: the top cap ends on an equator row, the bottom cap starts on a
  // second equator row; the band between them is the cylinder (empty for a sphere).
  std::vector<std::pair<float, float>> rows;  // (polar angle, offset along the axis)
  for (int i = 0; i <= kHalfRings; ++i) rows.push_back({kPi * 0.5f * i / kHalfRings, halfSegment});
  for (int i = halfSegment > 0 ? 0 : 1; i <= kHalfRings; ++i)
    rows.push_back({kPi * 0.5f + kPi * 0.5f * i / kHalfRings, -halfSegment});
  const int rowCount = static_cast<int>(rows.size());
  for (const auto& [theta, offset] : rows) {
    for (int j = 0; j < kSegments; ++j) {
      float phi = 2 * kPi * j / kSegments;
      Vec3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      Vec3 local = d * radius + Vec3{0, offset, 0};
      vertices.push_back(worldCenter + frame * local);
    }
  }
  for (int i = 0; i + 1 < rowCount; ++i) {
    bool topPole = i == 0;
    bool bottomPole = i + 1 == rowCount - 1;
    for (int j = 0; j < kSegments; ++j) {
      int jn = (j + 1) % kSegments;
      int a = base + i * kSegments + j, b = base + i * kSegments + jn;
      int c = base + (i + 1) * kSegments + jn, d = base + (i + 1) * kSegments + j;
      // Pole rows collapse to a point; skip the triangles that would be degenerate there.
      if (!topPole) indices.insert(indices.end(), {a, b, c});
      if (!bottomPole) indices.insert(indices.end(), {a, c, d});
    }
  }
}

void ShapeGeometry::Bounds(const std::vector<Vec3>& points, size_t first, Vec3& min, Vec3& max) {
  if (first >= points.size()) {
    min = max = Vec3{};
    return;
  }
  min = max = points[first];
  for (size_t i = first; i < points.size(); ++i) {
    const Vec3& p = points[i];
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
}

float ShapeGeometry::MaxAbs(Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Quat ShapeGeometry::AxisFrame(int direction) {
  if (direction == 0) return Quat::AngleAxis(-90, Vec3::Forward());  // y onto x
  if (direction == 2) return Quat::AngleAxis(90, Vec3::Right());     // y onto z
  return Quat::Identity();
}

}  // namespace ts
