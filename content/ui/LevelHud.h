#pragma once
// The overlay of every level scene: a canvas with the CanvasManager and its widgets. Layout on
// the 1280 × 720 reference canvas, each block pinned to its corner so it stays on the screen at
// any aspect ratio:
//   top left      gold with the gold-gain label beside it, the level caption and the clock
//   top centre    killing-spree gauge with the multiplier beside it; below them, in boss fights,
//                 the boss caption and gauge
//   top right     living enemies and remaining tombs, the pause button
//   bottom left   the heart row (one authored heart; the HUD adds the second)
//   bottom right  the weapon icon (tap: next weapon) with the ammunition, and above it the
//                 grenade, drugs and medkit buttons with their counts and wait bars
// over a full-screen damage splash, with the pause panel and the other panels closed.
//
// Stable object paths under the canvas, used by tests and bots: HUD/Grenade, HUD/Drugs,
// HUD/Medkit, HUD/Pause, HUD/Weapon, PauseMenu/Resume.
namespace ts {

class CanvasManager;
class GameManager;
class Scene;

class LevelHud {
 public:
  // Adds the canvas object "Canvas" with the HUD and its panels to `scene`.
  static CanvasManager* Create(Scene& scene);
  // Wires the buttons that call the level controller by name (pause, resume, next weapon).
  static void Wire(CanvasManager& canvas, GameManager& gm);
  // Puts the overlay's pictures into the UI atlas (once per run).
  static void RegisterPictures();
};

}  // namespace ts
