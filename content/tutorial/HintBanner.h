#pragma once
// The tutorial's hint banner, on a canvas of its own above the HUD:
//
//   TutorialHints (root)  Canvas, TutorialHints
//     Banner              a dark band at the bottom centre, above the HUD's bottom row
//                         (lets presses through)
//       Text              the advice, in the bold face with a shadow
namespace ts {

class Scene;
class Tutorial;
class TutorialHints;

class HintBanner {
 public:
  static constexpr const char* NAME = "TutorialHints";
  static constexpr int SORTING_ORDER = 5;

  static TutorialHints* Create(Scene& scene, Tutorial* tutorial);
};

}  // namespace ts
