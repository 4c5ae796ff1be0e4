#pragma once
// A tomb: a weathered gravestone with a cross, standing at the head of a grave mound, facing +z
// with the mound in front of it. The root stands on the ground; parts are "Gravestone" and
// "Mound", each with one shared mesh (a ModelMesh without a renderer: the scene that places
// tombs draws them in its world's material; the vertex colours tell stone from earth and moss).
// The root's LodGroup picks between the full tomb and a bare one (ModelMesh::Draw wires it).
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ts {

class TombModel {
 public:
  struct Parts {
    GameObject* root = nullptr;
    GameObject* gravestone = nullptr;
    GameObject* mound = nullptr;
  };
  static Parts Build(Scene& scene, Transform* parent);
};

}  // namespace ts
