/*
 * Builds the ball's mesh and material on first request and returns the same shared objects from
 * then on.
 */
#include "content/ball/BallModels.h"

#include "content/models/MeshBuilder.h"

namespace ts {

namespace {

constexpr Color kShell{0.93f, 0.9f, 0.82f};
constexpr Color kBand{0.75f, 0.12f, 0.1f};

}  // namespace

MeshPtr BallModels::Ball() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Ball/Ball");
    b.Sphere(BALL_RADIUS, 20, 12, kShell);
    // Two bands at right angles, a little proud of the shell.
    const float r = BALL_RADIUS * 1.015f;
    // The band's radius is 0.5 × 1.015 = 0.5075; at exactly the shell's radius the surfaces would
    // flicker through each other.
    b.Cylinder(r, r, 0.14f, 24, kBand, Mat4::Identity(), false);
    b.Cylinder(r, r, 0.14f, 24, kBand, MeshBuilder::Place({}, {90, 0, 0}), false);
    return b.Build();
  }();
  return mesh;
}

MaterialPtr BallModels::BallMaterial() {
  static const MaterialPtr m = [] {
    // White, as the colours are given to the mesh.
    MaterialPtr ball = Material::Create(Material::Kind::Lit, Color::White());
    ball->name = "ball_shell";
    return ball;
  }();
  return m;
}

}  // namespace ts
