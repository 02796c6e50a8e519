#pragma once
// The state behind a BannerView, shared with pending events so that a view destroyed from inside
// one of its own handlers stays valid until that handler returns.
#include "kits/adsdk/ad_event.h"
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ad_request.h"
#include "kits/adsdk/ad_simulator.h"
#include "kits/adsdk/ad_size.h"

#include <memory>
#include <string>

namespace adsdk {

class BannerCore : public std::enable_shared_from_this<BannerCore> {
 public:
  BannerCore(std::string unitId, AdSize size, AdPosition position);

  AdEvent<> loaded{"banner loaded"};
  AdEvent<const std::string&> failedToLoad{"banner failedToLoad"};
  AdEvent<> opening{"banner opening"};
  AdEvent<> closed{"banner closed"};
  AdEvent<> leftApplication{"banner leftApplication"};

  void Load(const AdRequest& request);
  void Show();
  void Hide();
  // `quiet` skips the log line (destructors may run at exit, after the log is gone).
  void Destroy(bool quiet = false);
  // A click on the shown banner: opening, left application, then closed when the user returns.
  bool Click();

  [[nodiscard]] const std::string& unitId() const { return unitId_; }
  [[nodiscard]] const AdSize& size() const { return size_; }
  [[nodiscard]] AdPosition position() const { return position_; }
  [[nodiscard]] bool isLoaded() const { return loaded_; }
  [[nodiscard]] bool isLoading() const { return loadTask_ != 0; }
  [[nodiscard]] bool visible() const { return visible_; }
  [[nodiscard]] bool onScreen() const { return loaded_ && visible_ && !destroyed_; }
  [[nodiscard]] bool destroyed() const { return destroyed_; }

 private:
  template <typename F>
  void Post(F f);

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = true;  // a new view shows itself once loaded, as the network's do
  bool destroyed_ = false;
  AdSimulator::TaskId loadTask_ = 0;
};

}  // namespace adsdk
