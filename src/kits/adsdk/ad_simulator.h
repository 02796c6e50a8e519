#pragma once
// The simulated native side of both ad networks: one per process, like a real SDK. It holds the
// config, its own seeded generator (so ad draws never disturb engine::Random), a clock of real
// seconds, the queue of pending events and the full-screen ad covering the screen.
//
// Events are only ever delivered from Advance, which AdsSystem calls in the Input phase of each
// frame: callbacks run on the main thread, between frames, before physics and updates. Events
// become due after their delay; those queued while delivering wait for the next frame, so a
// handler that reloads at once cannot spin. Equal due times keep the order they were queued in.
#include "kits/adsdk/ad_event.h"
#include "kits/adsdk/ads_config.h"
#include "kits/adsdk/shown_ad.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace adsdk {

class BannerCore;

// A banner as whoever draws banners sees it.
struct BannerInfo {
  std::string unitId;
  std::string size;      // AdSize::ToString
  int widthDp = 0;       // AdSize::kFullWidth for the screen's width
  int heightDp = 0;
  int position = 0;      // AdPosition value
  bool onScreen = false; // loaded, shown and not destroyed
};

// A network A load as the network received it (for tests and the automated player).
struct RequestRecord {
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  std::string request;  // AdRequest::ToString
  std::optional<std::string> npa;  // the non-personalised-ads extra, when present
};

class AdSimulator {
 public:
  using TaskId = std::uint64_t;
  // What the owner of a shown ad does when it is closed or clicked through.
  struct CoverHandlers {
    std::function<void()> onClose;
    std::function<void()> onClick;
  };

  [[nodiscard]] static AdSimulator& Instance();

  // ---- config. Read from AdsConfig::DefaultFile() on first use unless set or loaded before.
  [[nodiscard]] const AdsConfig& config();
  // Replaces the config and reseeds the generator with its seed.
  void SetConfig(AdsConfig config);
  // On failure logs the error, keeps the current config and returns false.
  [[nodiscard]] bool LoadConfig(const std::filesystem::path& file);

  // ---- clock and delivery
  [[nodiscard]] double now() const { return now_; }  // s of real time advanced so far
  // Moves the clock on by `seconds` [>= 0; negative counts as 0] and delivers what is due.
  void Advance(double seconds);
  // Runs `task` from Advance once `delaySeconds` [>= 0] have passed. Puts an AdsSystem into the
  // current world if it has none, so events flow even if the game forgot to install one.
  TaskId Schedule(double delaySeconds, std::function<void()> task);
  void Cancel(TaskId id);  // unknown or done ids are ignored
  [[nodiscard]] std::size_t pendingCount() const { return queue_.size(); }

  // ---- draws from the simulator's generator
  [[nodiscard]] bool DrawFill(double fillRate);
  [[nodiscard]] double DrawLatency(const Latency& latency);

  // ---- the full-screen ad
  [[nodiscard]] const ShownAd* shownAd() const { return shown_ ? &*shown_ : nullptr; }
  // Covers the screen; false (nothing changes) while another ad covers it. Sets id and shownAt.
  [[nodiscard]] bool BeginCover(ShownAd& ad, CoverHandlers handlers);
  // The close control: uncovers and tells the ad's owner. False when nothing is shown.
  bool CloseShownAd();
  // A click on the test ad (leaves the application on network A). False when nothing is shown.
  bool ClickShownAd();
  // Uncovers without telling the owner (the ad was destroyed).
  void EndCover(std::uint64_t id);
  void MarkRewardEarned(std::uint64_t id);
  AdEvent<> shownAdChanged{"shownAdChanged"};  // between frames, after covers and uncovers

  // ---- banners and requests, for whoever draws and for tests
  void TrackBanner(const std::shared_ptr<BannerCore>& banner);
  [[nodiscard]] std::vector<BannerInfo> banners() const;  // live banners in creation order
  [[nodiscard]] std::shared_ptr<BannerCore> FindBanner(std::string_view unitId) const;
  void RecordRequest(RequestRecord record);
  [[nodiscard]] const std::vector<RequestRecord>& requests() const { return requests_; }

  // Forgets every pending event, the cover, banners and requests; clock to 0; reseeds.
  void Reset();

 private:
  AdSimulator() = default;
  double Unit();  // [0, 1)
  void NotifyShownAdChanged();

  std::optional<AdsConfig> config_;
  std::mt19937_64 rng_{1};
  double now_ = 0;
  TaskId next_ = 1;
  std::map<std::pair<double, TaskId>, std::function<void()>> queue_;  // by (due, queue order)
  std::optional<ShownAd> shown_;
  CoverHandlers handlers_;
  std::uint64_t nextShowId_ = 1;
  std::vector<std::weak_ptr<BannerCore>> banners_;
  std::vector<RequestRecord> requests_;
};

}  // namespace adsdk
