#pragma once
// What the bot remembers of the level it plays: the places it has had on screen (the cells of
// a maze, or a coarse grid over the walkable ground elsewhere) with the time it last saw each,
// and the tombs it has seen and not yet destroyed. A player exploring a maze remembers the same.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ts {

class BotView;
class GameObject;

class BotMemory {
 public:
  struct Place {
    Vec3 position;
    double lastSeen = -1;     // real time; -1: never on screen
    double blockedUntil = 0;  // real time until which walking there is not tried again
  };

  // Forgets everything and lays out the places of the level now in view.
  void Reset(const BotView& view);
  // Marks the places and tombs now on screen as seen at `now`.
  void See(const BotView& view, double now);

  // The remembered tombs that still stand (destroyed ones are dropped).
  std::vector<GameObject*> KnownTombs();
  std::vector<Place>& Places() { return places_; }
  bool Empty() const { return places_.empty(); }

 private:
  std::vector<Place> places_;
  std::vector<Ref<GameObject>> tombs_;
};

}  // namespace ts
