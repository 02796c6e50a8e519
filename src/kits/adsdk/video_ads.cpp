/*
 * Runs each placement through a load, ready, show and reload cycle, with the simulator's scheduler
 * as the only clock. Initialize starts a load for each configured placement, Show covers the
 * screen, and closing that cover reports the result and starts the next load. All state lives in
 * the single Network behind Net(), and listener events go through Notify as queued tasks. Those
 * tasks and the load and close handlers carry the generation they were made in, so a Reset turns
 * them into no-ops.
 */
#include "kits/adsdk/video_ads.h"

#include "engine/core/log.h"
#include "kits/adsdk/ad_simulator.h"
#include "kits/adsdk/video_ads_listener.h"

#include <algorithm>
#include <map>
#include <vector>

namespace adsdk {
namespace {

// Slack in seconds for comparing clock times that are sums of many small steps.
constexpr double kTimeEpsilon = 1e-9;

// The state goes from Loading to Ready to Showing and back to Loading. Idle is just the value of a
// fresh entry, before StartLoad sets it.
struct Placement {
  enum class State { Idle, Loading, Ready, Showing } state = State::Idle;
  AdSimulator::TaskId task = 0;
};

struct Network {
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
  // The transparent comparator lets IsReady look up a string_view without building a string.
  std::map<std::string, Placement, std::less<>> placements;
  std::vector<VideoAdsListener*> listeners;
  std::string bannerPlacement;
  bool bannerVisible = false;
  std::uint64_t generation = 0;  // drops tasks queued before a Reset
};

Network& Net() {
  static Network net;
  return net;
}

// Null for an unknown id. The pointer leads into the simulator's config, so use it at once and
// don't keep it across a config change.
const PlacementSettings* SettingsOf(std::string_view id) {
  const auto& placements = AdSimulator::Instance().config().networkB.placements;
  auto it = placements.find(id);
  return it == placements.end() ? nullptr : &it->second;
}

// Runs `call` on every listener still registered when the queued task runs.
template <typename F>
void Notify(F call) {
  const std::uint64_t generation = Net().generation;
  AdSimulator::Instance().Schedule(0, [generation, call = std::move(call)] {
    if (Net().generation != generation) return;
    // A callback may add or remove listeners, which would break iteration over the live list, so
    // the loop walks a copy. The search below then skips a listener that an earlier callback
    // removed or destroyed. One added during the pass first hears the next event.
    const auto snapshot = Net().listeners;
    for (VideoAdsListener* l : snapshot) {
      if (std::find(Net().listeners.begin(), Net().listeners.end(), l) == Net().listeners.end()) continue;
      // Caught per listener, so one that throws doesn't keep the event from those after it.
      try {
        call(*l);
      } catch (const std::exception& e) {
        engine::Log::Error("adsdk: a network B listener threw: {}", e.what());
      } catch (...) {
        engine::Log::Error("adsdk: a network B listener threw");
      }
    }
  });
}

// Two separate events, queued in the order listeners expect: the error, then the Failed finish.
// The strings are captured by value because the tasks outlive this call.
void Fail(const std::string& placement, std::string message) {
  engine::Log::Info("adsdk: network B show failed: {}", message);
  Notify([message](VideoAdsListener& l) { l.OnVideoAdsDidError(message); });
  Notify([placement](VideoAdsListener& l) { l.OnVideoAdsDidFinish(placement, ShowResult::Failed); });
}

// `delay` comes on top of the drawn latency: a delay of 2 s and a latency of 0.5 s make the load
// due in 2.5 s. The delay is the init latency at first, 0 after a close and retryAfter when
// unfilled. An unknown id is left without an entry.
void StartLoad(const std::string& id, double delay) {
  const PlacementSettings* ps = SettingsOf(id);
  if (!ps) return;
  auto& sim = AdSimulator::Instance();
  // Fill and latency are drawn when the load starts, so the random sequence follows the order of
  // StartLoad calls, not the order in which loads end.
  const bool filled = sim.DrawFill(ps->settings.fillRate);
  const double latency = delay + sim.DrawLatency(ps->settings.loadLatency);
  Placement& p = Net().placements[id];
  p.state = Placement::State::Loading;
  const std::uint64_t generation = Net().generation;
  p.task = sim.Schedule(latency, [id, filled, generation] {
    // Must come before the lookup below, since operator[] would create an entry in the state that
    // Reset has just emptied.
    if (Net().generation != generation) return;
    Placement& placement = Net().placements[id];
    placement.task = 0;
    if (filled) {
      placement.state = Placement::State::Ready;
      engine::Log::Info("adsdk: network B placement '{}' ready", id);
      Notify([id](VideoAdsListener& l) { l.OnVideoAdsReady(id); });
    } else {
      engine::Log::Info("adsdk: network B placement '{}' not filled; retrying", id);
      // Goes back to Loading with fresh draws, and does so without limit until a draw is filled.
      StartLoad(id, AdSimulator::Instance().config().networkB.retryAfter);
    }
  });
}

void OnClosed(const std::string& id, double watchTime, double shownAt) {
  auto& sim = AdSimulator::Instance();
  // With a watch time of 5 s and an ad shown at 10 s, closing at 15 s is Finished and at 14 s
  // Skipped. The slack keeps a clock that reads a hair under 15 from counting as Skipped.
  const ShowResult result = sim.now() + kTimeEpsilon >= shownAt + watchTime ? ShowResult::Finished : ShowResult::Skipped;
  Notify([id, result](VideoAdsListener& l) { l.OnVideoAdsDidFinish(id, result); });
  StartLoad(id, 0);
}

}  // namespace

void VideoAds::Initialize(std::string gameId, bool testMode) {
  Network& net = Net();
  // Tested before the repeat check, so an empty id is an error even once the network is
  // initialised.
  if (gameId.empty()) {
    engine::Log::Error("adsdk: network B refused an empty game id");
    Notify([](VideoAdsListener& l) { l.OnVideoAdsDidError("Game id is empty"); });
    return;
  }
  if (net.initialized) {
    engine::Log::Warning("adsdk: network B is initialised already (game {}); call ignored", net.gameId);
    return;
  }
  net.initialized = true;
  net.gameId = std::move(gameId);
  net.testMode = testMode;
  engine::Log::Info("adsdk: network B initialised for game {}{}", net.gameId, testMode ? " in test mode" : "");
  const auto& b = AdSimulator::Instance().config().networkB;
  // Banner placements load here as well; ShowBanner never starts a load itself.
  for (const auto& [id, settings] : b.placements) StartLoad(id, b.initLatency);
}

bool VideoAds::isInitialized() { return Net().initialized; }
bool VideoAds::testMode() { return Net().testMode; }
const std::string& VideoAds::gameId() { return Net().gameId; }

bool VideoAds::IsReady() {
  const std::string& id = AdSimulator::Instance().config().networkB.defaultPlacement;
  return !id.empty() && IsReady(id);
}

// Uses find rather than operator[], so asking about an unknown id doesn't add an entry for it.
bool VideoAds::IsReady(std::string_view placementId) {
  auto it = Net().placements.find(placementId);
  return it != Net().placements.end() && it->second.state == Placement::State::Ready;
}

void VideoAds::Show() { Show(AdSimulator::Instance().config().networkB.defaultPlacement); }

// The first check that fails picks the message, and the order matters: `ps` is tested for null
// before its format is read. The check for a shown ad covers both networks, as they share the
// simulator's one screen.
void VideoAds::Show(const std::string& placementId) {
  auto& sim = AdSimulator::Instance();
  const PlacementSettings* ps = SettingsOf(placementId);
  if (!Net().initialized) return Fail(placementId, "Network B is not initialised");
  if (!ps) return Fail(placementId, "No placement '" + placementId + "'");
  if (ps->format == AdFormat::Banner) return Fail(placementId, "Placement '" + placementId + "' is a banner");
  if (!IsReady(placementId)) return Fail(placementId, "Placement '" + placementId + "' is not ready");
  if (sim.shownAd()) return Fail(placementId, "Cannot show '" + placementId + "' over another ad");

  ShownAd shown;
  shown.network = AdNetwork::B;
  shown.format = ps->format;
  shown.unit = placementId;
  shown.watchTime = ps->settings.watchTime;
  const double watchTime = ps->settings.watchTime;
  const double shownAt = sim.now();  // what BeginCover stamps
  const std::uint64_t generation = Net().generation;
  AdSimulator::CoverHandlers handlers;
  // Captures copies, because the ad may be closed long after Show has returned.
  handlers.onClose = [placementId, watchTime, shownAt, generation] {
    if (Net().generation == generation) OnClosed(placementId, watchTime, shownAt);
  };
  if (!sim.BeginCover(shown, std::move(handlers))) return;
  Net().placements[placementId].state = Placement::State::Showing;
  Notify([placementId](VideoAdsListener& l) { l.OnVideoAdsDidStart(placementId); });
  if (ps->settings.autoCloseAfter > 0) {
    const std::uint64_t id = shown.id;
    sim.Schedule(ps->settings.autoCloseAfter, [id] {
      auto& simulator = AdSimulator::Instance();
      // The ad may have been closed by hand and another opened before the timer fires. Comparing
      // ids keeps the timer from closing that later ad.
      if (simulator.shownAd() && simulator.shownAd()->id == id) simulator.CloseShownAd();
    });
  }
}

// Only records which banner is wanted. Whether it is on screen is worked out in isBannerOnScreen
// from the placement's state, so it can be called before the load ends. A refusal raises the error
// event alone, with no finish event.
void VideoAds::ShowBanner(const std::string& placementId) {
  const PlacementSettings* ps = SettingsOf(placementId);
  if (!Net().initialized || !ps || ps->format != AdFormat::Banner) {
    const std::string message = "Cannot show banner '" + placementId + "'";
    engine::Log::Info("adsdk: network B: {}", message);
    Notify([message](VideoAdsListener& l) { l.OnVideoAdsDidError(message); });
    return;
  }
  Net().bannerPlacement = placementId;
  Net().bannerVisible = true;
}

void VideoAds::HideBanner(bool destroy) {
  Net().bannerVisible = false;
  if (destroy) Net().bannerPlacement.clear();
}

bool VideoAds::isBannerOnScreen() {
  return Net().bannerVisible && !Net().bannerPlacement.empty() && IsReady(Net().bannerPlacement);
}

const std::string& VideoAds::bannerPlacement() { return Net().bannerPlacement; }

// Listeners are held as plain pointers and not owned.
void VideoAds::AddListener(VideoAdsListener& listener) {
  auto& ls = Net().listeners;
  if (std::find(ls.begin(), ls.end(), &listener) == ls.end()) ls.push_back(&listener);
}

void VideoAds::RemoveListener(VideoAdsListener& listener) { std::erase(Net().listeners, &listener); }

void VideoAds::Reset() {
  // The counter is carried over because assigning a fresh Network sets it back to 0, and tasks
  // queued in generation 0 would then match again and run.
  const std::uint64_t generation = Net().generation + 1;
  Net() = Network{};
  Net().generation = generation;
}

}  // namespace adsdk
