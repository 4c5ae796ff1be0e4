/*
 * Keeps GPU copies of meshes and hands out entries ready to draw. Get serves single meshes and
 * GetModel a list of parts merged into one; both upload only when the data is new or its version
 * has changed. Single meshes read instances from a buffer the cache does not own, and Bind chooses
 * where in it they start. Sweep frees what is no longer needed, so a returned entry must not be
 * kept across it.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/MeshCombiner.h"

namespace ts {

namespace {
// Compares the shared control blocks, which works even after the weak pointer has expired.
bool SameOwner(const std::weak_ptr<MeshData>& a, const MeshPtr& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// Vertex i of `m` as position, normal, uv and colour (12 floats), with defaults for the missing.
void AppendVertex(std::vector<float>& v, const MeshData& m, size_t i) {
  Vec3 p = m.positions[i];
  Vec3 n = m.normals.empty() ? Vec3::Up() : m.normals[i];
  Vec2 uv = m.uvs.empty() ? Vec2{} : m.uvs[i];
  Color c = m.colors.empty() ? Color::White() : m.colors[i];
  v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

// Fills the entry's buffers: vertices of `floatsPerVertex` floats (the 12 of AppendVertex, with
// the part index as a 13th for a model) and `indexCount` indices. Leaves the vertex array bound.
void UploadBuffers(GlMeshCache::Entry& e, const std::vector<float>& v, int floatsPerVertex,
                   const uint32_t* indices, size_t indexCount) {
  // Names are made once and reused when a changed mesh is uploaded again.
  if (!e.vao) glGenVertexArrays(1, &e.vao);
  if (!e.vbo) glGenBuffers(1, &e.vbo);
  if (!e.ibo) glGenBuffers(1, &e.ibo);
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = floatsPerVertex * static_cast<GLsizei>(sizeof(float));
  auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  const struct {
    GLuint location;
    GLint size;
    size_t offset;
  } attributes[] = {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {9, 1, 12}};
  for (const auto& a : attributes) {
    // Location 9, the part index, ends at float 13, so it is left out for plain 12-float vertices.
    if (a.offset + a.size > static_cast<size_t>(floatsPerVertex)) continue;
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, at(a.offset));
  }
  // Recorded in the bound vertex array, so binding that array is enough to draw with these
  // indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)),
               indices, GL_STATIC_DRAW);
  e.indexCount = static_cast<GLsizei>(indexCount);
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [k, e] : entries_) Release(e);
  for (auto& [k, e] : models_) Release(e.gl);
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
  // An unusable mesh keeps its entry with valid false, so it is not checked and logged again until
  // its version changes.
  return e.valid ? &e : nullptr;
}

// The key is the list of part addresses in order, so the same parts in another order are another
// model. One null part makes the whole model undrawable.
const GlMeshCache::Entry* GlMeshCache::GetModel(const MeshPtr* parts, size_t count) {
  key_.clear();
  for (size_t i = 0; i < count; ++i) {
    if (!parts[i]) return nullptr;
    key_.push_back(parts[i].get());
  }
  auto [it, fresh] = models_.try_emplace(key_);
  ModelEntry& e = it->second;
  e.used = sweeps_;
  // The size check also keeps the loop below from reading past the stored owners.
  bool current = !fresh && e.owners.size() == count;
  for (size_t i = 0; current && i < count; ++i)
    current = SameOwner(e.owners[i], parts[i]) && e.versions[i] == parts[i]->version;
  if (!current) {
    e.owners.assign(parts, parts + count);
    e.versions.clear();
    for (size_t i = 0; i < count; ++i) e.versions.push_back(parts[i]->version);
    UploadModel(e.gl, parts, count);
  }
  return e.gl.valid ? &e.gl : nullptr;
}

void GlMeshCache::UploadModel(Entry& e, const MeshPtr* parts, size_t count) {
  e.valid = false;
  std::vector<float> v;
  std::vector<uint32_t> idx;
  for (size_t p = 0; p < count; ++p) {
    const MeshData& m = *parts[p];
    // An empty part adds no vertices but still uses up its number, so part indices keep matching
    // places in the caller's list.
    if (m.positions.empty() || m.indices.size() < 3) continue;
    if (!MeshCombiner::IsValid(m)) {
      Log::Error("Mesh \"" + m.name +
                 "\" has indices or attributes that do not match its vertices; it is not drawn");
      return;
    }
    // Indices count from the start of the merged buffer: after a part of 24 vertices (312 floats),
    // the next part's index 5 becomes 29.
    const auto base = static_cast<uint32_t>(v.size() / 13);
    for (size_t i = 0; i < m.positions.size(); ++i) {
      AppendVertex(v, m, i);
      v.push_back(static_cast<float>(p));
    }
    // Leftover indices that make no full triangle are dropped: 7 become 6.
    for (size_t i = 0; i < m.indices.size() / 3 * 3; ++i) idx.push_back(base + m.indices[i]);
  }
  if (idx.empty()) return;
  UploadBuffers(e, v, 13, idx.data(), idx.size());
  glBindVertexArray(0);
  e.valid = true;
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
  for (size_t i = 0; i < m.positions.size(); ++i) AppendVertex(v, m, i);
  UploadBuffers(e, v, 12, m.indices.data(), m.indices.size() / 3 * 3);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Locations 4 to 8 advance once per instance instead of once per vertex. Models skip this, as
  // their vertices have no instance attributes.
  for (GLuint i = 4; i <= 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  Bind(e, 0);
  glBindVertexArray(0);
  e.valid = true;
}

// OpenGL 3.3 cannot start an instanced draw at a later instance, so the pointers are moved
// instead. With 80-byte instances, instance 10 has its matrix columns at bytes 800, 816, 832 and
// 848 and its colour at 864. The vertex array stays bound for the draw.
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
  for (auto it = models_.begin(); it != models_.end();) {
    // A model used since the last sweep carries the current count and stays. One last used at
    // count 3 survives the sweep that raises it to 4 and goes at the next. Losing any one part
    // also frees it.
    bool gone = it->second.used < sweeps_;
    for (const auto& o : it->second.owners) gone = gone || o.expired();
    if (gone) {
      Release(it->second.gl);
      it = models_.erase(it);
    } else {
      ++it;
    }
  }
  ++sweeps_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Single meshes stay for as long as their data lives, drawn or not.
    if (it->second.owner.expired()) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ts
