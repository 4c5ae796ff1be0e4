#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/MeshData.h"

namespace ts::test {

// Every array has one entry per vertex, indices are in range, normals are unit length and
// every face winds counter-clockwise seen from the side its vertex normals point to.
inline void ExpectWellFormed(const MeshData& m) {
  const size_t n = m.positions.size();
  ASSERT_GT(n, 0u);
  ASSERT_EQ(m.normals.size(), n);
  ASSERT_EQ(m.uvs.size(), n);
  ASSERT_EQ(m.colors.size(), n);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (Vec3 nrm : m.normals) ASSERT_NEAR(nrm.Length(), 1, 1e-4);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), n);
    Vec3 face = Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (face.Length() < 1e-9f) continue;
    Vec3 avg = m.normals[a] + m.normals[b] + m.normals[c];
    ASSERT_GT(Dot(face.Normalized(), avg.Normalized()), 0.2f) << "triangle " << t / 3;
  }
}

}  // namespace ts::test
