/*
 * Merges placed meshes into one vertex and index list in two passes. The first drops unusable
 * parts, finds which attributes the result needs and counts the sizes; the second appends each
 * kept part, transformed, with neutral values where it lacks an attribute. All attribute arrays
 * therefore stay as long as the positions, which the index offsets rely on.
 */
#include "platform/render/MeshCombiner.h"

#include <cmath>

#include "platform/core/Log.h"

namespace ts {

namespace {

// Inverse-transpose of the upper 3×3 of `m`, for transforming normals; also returns the
// determinant so mirrored parts can be recognised.
Mat4 NormalMatrix(const Mat4& m, float& det) {
  float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
  float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
  float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
  det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Mat4 r;
  // A matrix that flattens space has no inverse, so the result stays a default Mat4. The limit is
  // absolute: a uniform scale of 1e-7 has a determinant of 1e-21 and already counts as flat.
  if (std::fabs(det) < 1e-20f) return r;
  float k = 1.0f / det;
  // Cofactor matrix / det = inverse transposed.
  r.At(0, 0) = (e * i - f * h) * k;
  r.At(0, 1) = -(d * i - f * g) * k;
  r.At(0, 2) = (d * h - e * g) * k;
  r.At(1, 0) = -(b * i - c * h) * k;
  r.At(1, 1) = (a * i - c * g) * k;
  r.At(1, 2) = -(a * h - b * g) * k;
  r.At(2, 0) = (b * f - c * e) * k;
  r.At(2, 1) = -(a * f - c * d) * k;
  r.At(2, 2) = (a * e - b * d) * k;
  return r;
}

}  // namespace

bool MeshCombiner::IsValid(const MeshData& mesh) {
  size_t n = mesh.positions.size();
  if (!mesh.normals.empty() && mesh.normals.size() != n) return false;
  if (!mesh.uvs.empty() && mesh.uvs.size() != n) return false;
  if (!mesh.colors.empty() && mesh.colors.size() != n) return false;
  if (mesh.indices.size() % 3 != 0) return false;
  // Combine reads no vertex through these indices, but an index out of range here would point into
  // another part's vertices once offset.
  for (uint32_t i : mesh.indices)
    if (i >= n) return false;
  return true;
}

MeshPtr MeshCombiner::Combine(const std::vector<std::pair<MeshPtr, Mat4>>& parts) {
  auto out = std::make_shared<MeshData>();
  out->name = "Combined";
  bool normals = false, uvs = false, colors = false;
  // Points into the caller's list, which outlives the call, so no mesh pointer or matrix is
  // copied.
  std::vector<const std::pair<MeshPtr, Mat4>*> used;
  size_t vertexCount = 0, indexCount = 0;
  for (const auto& part : parts) {
    const MeshData* m = part.first.get();
    if (!m || m->positions.empty() || m->indices.empty()) continue;
    if (!IsValid(*m)) {
      Log::Warning("MeshCombiner: mesh \"" + m->name +
                   "\" has indices or attributes that do not match its vertices; left out");
      continue;
    }
    normals |= !m->normals.empty();
    uvs |= !m->uvs.empty();
    colors |= !m->colors.empty();
    vertexCount += m->positions.size();
    indexCount += m->indices.size();
    used.push_back(&part);
  }
  out->positions.reserve(vertexCount);
  if (normals) out->normals.reserve(vertexCount);
  if (uvs) out->uvs.reserve(vertexCount);
  if (colors) out->colors.reserve(vertexCount);
  out->indices.reserve(indexCount);

  for (const auto* part : used) {
    const MeshData& m = *part->first;
    const Mat4& xf = part->second;
    float det = 1;
    Mat4 nxf = NormalMatrix(xf, det);
    // Taken before this part's positions go in: after a first part of 4 vertices, index 0 of the
    // second becomes 4.
    uint32_t base = static_cast<uint32_t>(out->positions.size());
    for (const Vec3& p : m.positions) out->positions.push_back(xf.MultiplyPoint(p));
    if (normals) {
      if (m.normals.empty()) {
        out->normals.insert(out->normals.end(), m.positions.size(), Vec3::Up());
      } else {
        for (const Vec3& n : m.normals) {
          Vec3 t = nxf.MultiplyVector(n).Normalized();
          // A normal that ends up without length, such as a zero normal in the source, would light
          // wrongly, so it points up instead.
          out->normals.push_back(t.SqrLength() > 0 ? t : Vec3::Up());
        }
      }
    }
    if (uvs) {
      if (m.uvs.empty())
        out->uvs.insert(out->uvs.end(), m.positions.size(), Vec2{});
      else
        out->uvs.insert(out->uvs.end(), m.uvs.begin(), m.uvs.end());
    }
    if (colors) {
      if (m.colors.empty())
        out->colors.insert(out->colors.end(), m.positions.size(), Color::White());
      else
        out->colors.insert(out->colors.end(), m.colors.begin(), m.colors.end());
    }
    // A negative determinant means the matrix mirrors, which reverses the winding. Swapping the
    // last two corners, (0, 1, 2) to (0, 2, 1), turns the triangle's front outwards again.
    bool mirrored = det < 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      out->indices.push_back(base + m.indices[i]);
      out->indices.push_back(base + m.indices[mirrored ? i + 2 : i + 1]);
      out->indices.push_back(base + m.indices[mirrored ? i + 1 : i + 2]);
    }
  }
  // With no usable part this is an empty mesh, not a null pointer.
  return out;
}

}  // namespace ts
