#include "content/tutorial/GateModel.h"

#include "content/models/MeshBuilder.h"

namespace ts {

namespace {

constexpr Color kIron{0.2f, 0.21f, 0.24f};
constexpr Color kRust{0.42f, 0.24f, 0.14f};
constexpr Color kBrass{0.78f, 0.62f, 0.25f};
constexpr int kBars = 13;

Mat4 At(Vec3 p, Vec3 e = {}) {
  return MeshBuilder::Place(p, e);
}

}  // namespace

MeshPtr GateModel::Mesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Tutorial/Gate");
    b.SetFlatShading(true);
    const float half = WIDTH / 2;
    // Crossbars, the lower one rusted.
    b.Box({WIDTH, 0.14f, 0.12f}, kRust, At({0, 0.35f, 0}));
    b.Box({WIDTH, 0.14f, 0.12f}, kIron, At({0, HEIGHT - 0.45f, 0}));
    // Spiked bars, the middle ones a little taller.
    for (int i = 0; i < kBars; ++i) {
      const float x = -half + 0.2f + (WIDTH - 0.4f) * static_cast<float>(i) / (kBars - 1);
      const float lift = 0.25f * (1.0f - std::abs(x) / half);
      const float h = HEIGHT - 0.25f + lift;
      b.Cylinder(0.05f, 0.05f, h, 6, i % 4 == 1 ? kRust : kIron, At({x, h / 2, 0}));
      b.Cone(0.1f, 0.25f, 4, kIron, At({x, h + 0.12f, 0}));
    }
    // Two leaves meet in the middle: a double stile, the hasp and a brass padlock.
    b.Box({0.18f, HEIGHT - 0.2f, 0.16f}, kIron, At({0, (HEIGHT - 0.2f) / 2, 0}));
    b.Box({0.5f, 0.22f, 0.22f}, kIron, At({0, 1.3f, 0}));
    b.Box({0.3f, 0.3f, 0.14f}, kBrass, At({0, 1.05f, 0.16f}));
    b.Box({0.3f, 0.3f, 0.14f}, kBrass, At({0, 1.05f, -0.16f}));
    return b.Build();
  }();
  return mesh;
}

}  // namespace ts
