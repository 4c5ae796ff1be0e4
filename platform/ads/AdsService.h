#pragma once
// The rewarded-video service client, as the game sees it: initialise with the app's game
// identifier and a test-mode flag, add and remove listeners, show the video of a placement.
// Outcomes arrive through the listeners (AdsListener), on the main thread, during a frame.
//
// Get() is the installed service; until the program installs one it is a local service in its
// default mode, which is also what a player meets (see LocalAdsService).
//
// Limits: one video on the screen at a time (a Show while one is showing is ignored); a Show of
// a placement that is not ready fails through the listeners. Cost: nothing per frame of its own
// beyond the service's timers; listeners are called in the order added. Main thread only.
#include <string>

namespace ts {

class AdsListener;

class AdsService {
 public:
  // What happened since start-up, for reports and tests.
  struct Counts {
    int ready = 0;     // placements reported ready
    int shown = 0;     // videos started
    int finished = 0;  // videos that ran to the end
    int skipped = 0;
    int failed = 0;  // shows that could not start or broke off
  };

  virtual ~AdsService() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // Adding a listener twice keeps one registration; removing an unknown one does nothing.
  virtual void AddListener(AdsListener* listener) = 0;
  virtual void RemoveListener(AdsListener* listener) = 0;
  virtual void Show(const std::string& placementId) = 0;

  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  // A video is on the screen.
  virtual bool IsShowing() const = 0;
  virtual Counts Stats() const = 0;

  static AdsService& Get();
  // Installs `service` (not owned; nullptr: the built-in local one again).
  static void Install(AdsService* service);
};

}  // namespace ts
