#pragma once
// GPU copies of meshes: one vertex array per MeshData with an interleaved vertex buffer
// (position, normal, uv, colour) and a 32-bit index buffer, made on first use and refreshed when
// the mesh's version changes. Each vertex array also reads the per-instance attributes (matrix
// and colour) from the shared instance buffer; Bind() points them at a batch's instances.
// Copies of meshes that no longer exist are freed by Sweep().
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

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
  // The drawable mesh the parts make together, each vertex tagged with its part's index
  // (attribute 9); no instance attributes. Rebuilt when a part's version changes; freed by the
  // Sweep after one in which it was not drawn.
  const Entry* GetModel(const MeshPtr* parts, size_t count);
  // Binds the entry's vertex array with the instance attributes starting at `firstInstance`.
  void Bind(const Entry& e, uint32_t firstInstance) const;
  void Sweep();
  size_t Size() const { return entries_.size() + models_.size(); }

 private:
  struct ModelEntry {
    std::vector<std::weak_ptr<MeshData>> owners;
    std::vector<uint32_t> versions;
    Entry gl;
    uint64_t used = 0;  // sweep count when last drawn
  };
  void Upload(Entry& e, const MeshData& m);
  void UploadModel(Entry& e, const MeshPtr* parts, size_t count);
  void Release(Entry& e);
  GLuint instanceBuffer_;
  std::unordered_map<const MeshData*, Entry> entries_;
  std::map<std::vector<const MeshData*>, ModelEntry> models_;
  std::vector<const MeshData*> key_;
  uint64_t sweeps_ = 0;
};

}  // namespace ts
