#pragma once
// The state behind network A's interstitial and rewarded ads, shared with pending events so that
// an ad destroyed from inside one of its own handlers stays valid until that handler returns.
//
// Lifecycle: idle -> loading -> loaded -> showing -> (closed) idle; a failed load goes back to
// idle. Show consumes the ad: isLoaded is false from the Show call on, so it must be loaded
// again after it closes. Events of one show, in order: opening; for rewarded ads the reward once
// the watch time has passed while shown (or at the close, if the close comes at or after the
// watch time before the reward was delivered); closed last. A close before the watch time earns
// nothing. So the reward always precedes closed.
#include "kits/adsdk/ad_event.h"
#include "kits/adsdk/ad_format.h"
#include "kits/adsdk/ad_request.h"
#include "kits/adsdk/ad_simulator.h"
#include "kits/adsdk/reward.h"

#include <memory>
#include <string>

namespace adsdk {

class FullScreenAdCore : public std::enable_shared_from_this<FullScreenAdCore> {
 public:
  enum class State { Idle, Loading, Loaded, Showing, Destroyed };

  FullScreenAdCore(AdFormat format, std::string unitId);

  AdEvent<> loaded{"loaded"};
  AdEvent<const std::string&> failedToLoad{"failedToLoad"};
  AdEvent<> opening{"opening"};
  AdEvent<> closed{"closed"};
  AdEvent<> leftApplication{"leftApplication"};
  AdEvent<const std::string&> failedToShow{"failedToShow"};
  AdEvent<const Reward&> earnedReward{"userEarnedReward"};  // rewarded ads only

  // Ignored (logged) while showing or destroyed; replaces a load in flight.
  void Load(const AdRequest& request);
  // Not loaded, or another ad covering the screen: failedToShow instead.
  void Show();
  // Drops pending events and every listener; a shown ad leaves the screen without closed.
  // `quiet` skips the log line (destructors may run at exit, after the log is gone).
  void Destroy(bool quiet = false);

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] bool isLoaded() const { return state_ == State::Loaded; }
  [[nodiscard]] const std::string& unitId() const { return unitId_; }
  [[nodiscard]] AdFormat format() const { return format_; }

 private:
  template <typename F>
  void Post(F f);
  void OnClosedByUser();
  void GrantReward();
  void CancelShowTasks();

  AdFormat format_;
  std::string unitId_;
  State state_ = State::Idle;
  AdSimulator::TaskId loadTask_ = 0;
  AdSimulator::TaskId rewardTask_ = 0;
  AdSimulator::TaskId autoCloseTask_ = 0;
  std::uint64_t showId_ = 0;
  double rewardDue_ = 0;  // simulator seconds
  bool rewardGranted_ = false;
  Reward reward_;
};

}  // namespace adsdk
