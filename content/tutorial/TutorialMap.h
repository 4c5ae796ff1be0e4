#pragma once
// The tutorial's map, built by hand from the maze scenery on the maze's 6-unit grid (cell
// (row, column) centred at (6 column, 0, 6 row)):
//
//        row 4   [tomb 2]  .  |  .  [tomb 1]  .  |  .  [tomb 3]
//        row 3      .      .  G2 .     .      .  G3 .      .
//                  -----------+--------G1--------+------------
//        row 2                |  .     .  [zombie]
//        row 1                |  .     .      .  |
//        row 0                |  .  [hero]    .  |
//                 col -3   -2   -1     0      1     2      3
//
// The soldier starts in the courtyard (rows 0-2, columns -1..1) with the first zombie. Gate 1
// leads north to the yard of the first tomb; from there gates 2 and 3 lead west and east to
// the yards of tombs 2 and 3. Gates are solid iron (their colliders are part of the navigation
// mesh's walls and stop bullets and sight lines); the tombs' spawners start asleep.
#include "platform/core/Math.h"

namespace ts {

class GameObject;
class Scene;
class Tutorial;

class TutorialMap {
 public:
  static constexpr const char* NAME = "TutorialMap";
  static constexpr const char* GATE_NAMES[3] = {"Gate1", "Gate2", "Gate3"};
  static constexpr const char* TOMB_NAMES[3] = {"Tomb1", "Tomb2", "Tomb3"};
  static constexpr const char* ZOMBIE_NAME = "Zombie1";
  static constexpr Vec3 ZOMBIE_POSITION{6, 0, 12};
  static constexpr Vec3 TOMB_POSITIONS[3] = {{0, 0.05f, 24}, {-18, 0.05f, 24}, {18, 0.05f, 24}};
  // The floor points just behind each gate, in the yard it opens.
  static constexpr Vec3 BEHIND_GATES[3] = {{0, 0, 19}, {-13, 0, 18}, {13, 0, 18}};

  // Builds the map into `scene` with its navigation mesh, the gates, the sleeping tombs, the
  // first zombie, the script that drives them and its hint banner; returns the script.
  static Tutorial* Build(Scene& scene);
  // The area (0 courtyard, 1 first tomb's yard, 2 west, 3 east) of a cell, or -1 outside.
  static int AreaOf(int row, int column);
};

}  // namespace ts
