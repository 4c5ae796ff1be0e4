#include "platform/render/gl/GlMeshCache.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/MeshCombiner.h"

namespace ts {

namespace {
bool SameOwner(const std::weak_ptr<MeshData>& a, const MeshPtr& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [k, e] : entries_) Release(e);
}

void GlMeshCache::Release(Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  if (e.vbo) glDeleteBuffers(1, &e.vbo);
  if (e.ibo) glDeleteBuffers(1, &e.ibo);
  e.vao = e.vbo = e.ibo = 0;
}

const GlMeshCache::Entry* GlMeshCache::Get(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  auto [it, fresh] = entries_.try_emplace(mesh.get());
  Entry& e = it->second;
  // A new MeshData may live at the address of a freed one: compare owners, not addresses.
  if (fresh || !SameOwner(e.owner, mesh) || e.version != mesh->version) {
    e.owner = mesh;
    e.version = mesh->version;
    Upload(e, *mesh);
  }
  return e.valid ? &e : nullptr;
}

void GlMeshCache::Upload(Entry& e, const MeshData& m) {
  e.valid = false;
  if (m.positions.empty() || m.indices.size() < 3) return;
  if (!MeshCombiner::IsValid(m)) {
    Log::Error("Mesh \"" + m.name +
               "\" has indices or attributes that do not match its vertices; it is not drawn");
    return;
  }
  std::vector<float> v;
  v.reserve(m.positions.size() * 12);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    Vec3 p = m.positions[i];
    Vec3 n = m.normals.empty() ? Vec3::Up() : m.normals[i];
    Vec2 uv = m.uvs.empty() ? Vec2{} : m.uvs[i];
    Color c = m.colors.empty() ? Color::White() : m.colors[i];
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  if (!e.vao) glGenVertexArrays(1, &e.vao);
  if (!e.vbo) glGenBuffers(1, &e.vbo);
  if (!e.ibo) glGenBuffers(1, &e.ibo);
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(8));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  size_t count = m.indices.size() / 3 * 3;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint i = 4; i <= 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  Bind(e, 0);
  glBindVertexArray(0);
  e.indexCount = static_cast<GLsizei>(count);
  e.valid = true;
}

void GlMeshCache::Bind(const Entry& e, uint32_t firstInstance) const {
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t base = static_cast<size_t>(firstInstance) * kInstanceStride;
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + c * 16));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<const void*>(base + 64));
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ts
