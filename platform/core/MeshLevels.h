#pragma once
// A short list of meshes (a model part's coarser levels of detail, coarsest last) that copies
// share: copying one is a reference count, not a new list, so a copied renderer or part costs
// no allocation for its levels. The list itself never changes once shared: push_back, clear
// and assignment give this holder a list of its own and leave every other copy as it was.
//
// Reads as a const vector (empty, size, [], front, back, begin/end). Building one by
// push_back copies the list each time: meant for the two or three levels of a part, built once.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/MeshData.h"

namespace ts {

class MeshLevels {
 public:
  MeshLevels() = default;
  MeshLevels(std::initializer_list<MeshPtr> meshes) : MeshLevels(std::vector<MeshPtr>(meshes)) {}
  explicit MeshLevels(std::vector<MeshPtr> meshes) {
    if (!meshes.empty()) list_ = std::make_shared<const std::vector<MeshPtr>>(std::move(meshes));
  }

  bool empty() const { return !list_; }
  size_t size() const { return list_ ? list_->size() : 0; }
  // i < size(), as for a vector.
  const MeshPtr& operator[](size_t i) const { return (*list_)[i]; }
  const MeshPtr& front() const { return list_->front(); }
  const MeshPtr& back() const { return list_->back(); }
  const MeshPtr* begin() const { return list_ ? list_->data() : nullptr; }
  const MeshPtr* end() const { return list_ ? list_->data() + list_->size() : nullptr; }

  void push_back(MeshPtr mesh) {
    std::vector<MeshPtr> grown = list_ ? *list_ : std::vector<MeshPtr>{};
    grown.push_back(std::move(mesh));
    list_ = std::make_shared<const std::vector<MeshPtr>>(std::move(grown));
  }
  void clear() { list_.reset(); }

  // Whether both hold the same list (copies of one another that neither changed since).
  bool SharesListWith(const MeshLevels& o) const { return list_ == o.list_; }

 private:
  // Null when empty, so an empty list costs nothing to copy either.
  std::shared_ptr<const std::vector<MeshPtr>> list_;
};

}  // namespace ts
