#pragma once
// GPU copies of meshes: one vertex array per MeshData with an interleaved vertex buffer
// (position, normal, uv, colour) and a 32-bit index buffer, made on first use and refreshed when
// the mesh's version changes. Each vertex array also reads the per-instance attributes (matrix
// and colour) from the shared instance buffer; Bind() points them at a batch's instances.
// Copies of meshes that no longer exist are freed by Sweep().
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/MeshData.h"

namespace ts {

class GlMeshCache {
 public:
  struct Entry {
    std::weak_ptr<MeshData> owner;
    uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool valid = false;  // false for a mesh with bad indices (never drawn)
  };
  static constexpr GLsizei kInstanceStride = 80;  // mat4 + vec4

  explicit GlMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The drawable copy of `mesh`, or nullptr when it cannot be drawn.
  const Entry* Get(const MeshPtr& mesh);
  // Binds the entry's vertex array with the instance attributes starting at `firstInstance`.
  void Bind(const Entry& e, uint32_t firstInstance) const;
  void Sweep();
  size_t Size() const { return entries_.size(); }

 private:
  void Upload(Entry& e, const MeshData& m);
  void Release(Entry& e);
  GLuint instanceBuffer_;
  std::unordered_map<const MeshData*, Entry> entries_;
};

}  // namespace ts
