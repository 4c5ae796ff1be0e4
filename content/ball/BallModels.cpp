#include "content/ball/BallModels.h"

#include "content/models/MeshBuilder.h"

namespace ts {

namespace {

constexpr Color kShell{0.93f, 0.9f, 0.82f};
constexpr Color kBand{0.75f, 0.12f, 0.1f};
constexpr Color kGold{1.0f, 0.8f, 0.25f};
constexpr Color kGoldRim{0.85f, 0.58f, 0.12f};
constexpr Color kStamp{0.95f, 0.7f, 0.18f};

}  // namespace

MeshPtr BallModels::Ball() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Ball/Ball");
    b.Sphere(BALL_RADIUS, 20, 12, kShell);
    // Two bands at right angles, a little proud of the shell.
    const float r = BALL_RADIUS * 1.015f;
    b.Cylinder(r, r, 0.14f, 24, kBand, Mat4::Identity(), false);
    b.Cylinder(r, r, 0.14f, 24, kBand, MeshBuilder::Place({}, {90, 0, 0}), false);
    return b.Build();
  }();
  return mesh;
}

MeshPtr BallModels::Coin() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Ball/Coin");
    // The disc stands upright: its axis along z.
    b.Cylinder(COIN_RADIUS, COIN_RADIUS, 0.08f, 20, kGoldRim, MeshBuilder::Place({}, {90, 0, 0}));
    b.Cylinder(COIN_RADIUS * 0.8f, COIN_RADIUS * 0.8f, 0.1f, 20, kGold,
               MeshBuilder::Place({}, {90, 0, 0}));
    // A raised star-like stamp on both faces.
    b.Box({0.12f, 0.36f, 0.12f}, kStamp, MeshBuilder::Place({}, {0, 0, 0}));
    b.Box({0.36f, 0.12f, 0.12f}, kStamp, MeshBuilder::Place({}, {0, 0, 0}));
    return b.Build();
  }();
  return mesh;
}

MaterialPtr BallModels::BallMaterial() {
  static const MaterialPtr m = [] {
    MaterialPtr ball = Material::Create(Material::Kind::Lit, Color::White());
    ball->name = "ball_shell";
    return ball;
  }();
  return m;
}

MaterialPtr BallModels::CoinMaterial() {
  static const MaterialPtr m = [] {
    MaterialPtr gold = Material::Create(Material::Kind::Unlit, Color::White());
    gold->name = "ball_coin_gold";
    return gold;
  }();
  return m;
}

}  // namespace ts
