#pragma once
// What the bot remembers of the level it plays: the places it has had on screen (the cells of
// a maze, or a coarse grid over the walkable ground elsewhere) with the time it last saw each
// and whether it is a dead end, the tombs it has seen and not yet destroyed, and where the
// zombies that just left the screen were last seen. A player remembers the same.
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
    bool deadEnd = false;     // one way in and out
  };
  struct Sighting {
    Ref<GameObject> zombie;
    Vec3 position;
    double time = 0;  // real time it was last on screen
  };

  // Forgets everything and lays out the places of the level now in view.
  void Reset(const BotView& view);
  // Marks the places and tombs now on screen as seen at `now`.
  void See(const BotView& view, double now);

  // The remembered tombs that still stand (destroyed ones are dropped).
  std::vector<GameObject*> KnownTombs();
  std::vector<Place>& Places() { return places_; }
  bool Empty() const { return places_.empty(); }
  // Whether `p` lies in a place that is a dead end.
  bool InDeadEnd(Vec3 p) const;
  // Living zombies off screen now that were on it within `seconds` before `now`.
  std::vector<Sighting> RecentlyGone(double now, double seconds) const;

 private:
  std::vector<Place> places_;
  float pitch_ = 0;  // distance between neighbouring places
  std::vector<Ref<GameObject>> tombs_;
  std::vector<Sighting> zombies_;
};

}  // namespace ts
