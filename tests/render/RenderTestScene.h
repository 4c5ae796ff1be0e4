#pragma once
// Small building blocks for the render tests: a cube and a floor plane as MeshData, and a
// camera looking down at the origin the way the hero's follow camera does.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/MeshData.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {

// A unit cube centred on the origin, 24 vertices with outward normals, CCW front faces.
inline MeshPtr Cube(const char* name = "Cube") {
  auto m = std::make_shared<MeshData>();
  m->name = name;
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    auto base = static_cast<uint32_t>(m->positions.size());
    Vec3 c = f.n * 0.5f, du = f.u * 0.5f, dv = f.v * 0.5f;
    for (Vec3 p : {c - du - dv, c + du - dv, c + du + dv, c - du + dv}) {
      m->positions.push_back(p);
      m->normals.push_back(f.n);
    }
    m->uvs.insert(m->uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

// A flat square of `size` in the xz plane facing +y.
inline MeshPtr Plane(float size, const char* name = "Plane") {
  auto m = std::make_shared<MeshData>();
  m->name = name;
  float h = size * 0.5f;
  m->positions = {{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}};
  m->normals.assign(4, Vec3::Up());
  m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

// The follow camera of the game: 12 up and 6 back from `target`, looking at it.
inline Camera* AddFollowCamera(Scene& s, Vec3 target = {}) {
  GameObject* g = s.CreateObject("MainCamera");
  g->SetTag("MainCamera");
  g->transform().SetPosition(target + Vec3{0, 12, -6});
  g->transform().LookAt(target);
  return g->AddComponent<Camera>();
}

inline Light* AddSun(Scene& s) {
  GameObject* g = s.CreateObject("Sun");
  g->transform().SetRotation(Quat::Euler(55, 30, 0));
  return g->AddComponent<Light>();
}

}  // namespace ts::test
