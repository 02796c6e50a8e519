/*
 * Runs ad events on a simulated clock: Schedule files a task under its due time, and Advance moves
 * the clock and runs what has come due. At most one full-screen ad is held at a time, from
 * BeginCover until CloseShownAd, EndCover or Reset, with its owner's handlers beside it. Cover
 * changes are announced through the same queue, so listeners hear of them in a later delivery.
 * Random draws share one generator, so their order decides the results for a given seed.
 */
#include "kits/adsdk/ad_simulator.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ads_system.h"
#include "kits/adsdk/banner_core.h"

#include <algorithm>

namespace adsdk {
namespace {
constexpr double kTimeEpsilon = 1e-9;  // frame sums of 0.1 s must reach a 1 s latency
}

AdSimulator& AdSimulator::Instance() {
  // Never destroyed: ad objects held in the game's static caches still reach it at exit.
  static AdSimulator* instance = new AdSimulator();
  return *instance;
}

const AdsConfig& AdSimulator::config() {
  // A failed read stores the defaults too, so the file is tried once and not on each call.
  if (!config_) {
    std::string error;
    if (auto loaded = AdsConfig::FromFile(AdsConfig::DefaultFile(), error)) {
      SetConfig(std::move(*loaded));
    } else {
      engine::Log::Error("adsdk: {}; using built-in settings", error);
      SetConfig(AdsConfig{});
    }
  }
  return *config_;
}

void AdSimulator::SetConfig(AdsConfig config) {
  rng_.seed(config.seed);
  config_ = std::move(config);
}

bool AdSimulator::LoadConfig(const std::filesystem::path& file) {
  std::string error;
  auto loaded = AdsConfig::FromFile(file, error);
  if (!loaded) {
    engine::Log::Error("adsdk: {}; settings unchanged", error);
    return false;
  }
  SetConfig(std::move(*loaded));
  return true;
}

void AdSimulator::Advance(double seconds) {
  now_ += std::max(0.0, seconds);
  // Ids only grow, so a task with an id at or above this mark was queued during this call and is
  // left for the next one.
  const TaskId queuedBefore = next_;
  while (!queue_.empty()) {
    // The earliest due task queued before this delivery started.
    auto it = std::find_if(queue_.begin(), queue_.end(),
                           [queuedBefore](const auto& e) { return e.first.second < queuedBefore; });
    if (it == queue_.end() || it->first.first > now_ + kTimeEpsilon) break;
    // Taken out before it runs, because the task may itself schedule, cancel or reset and so
    // change the queue.
    auto task = std::move(it->second);
    queue_.erase(it);
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error("adsdk: an ad event failed: {}", e.what());
    } catch (...) {
      engine::Log::Error("adsdk: an ad event failed");
    }
  }
}

AdSimulator::TaskId AdSimulator::Schedule(double delaySeconds, std::function<void()> task) {
  if (auto* world = engine::World::Current()) AdsSystem::Install(*world);
  const TaskId id = next_++;
  queue_.emplace(std::make_pair(now_ + std::max(0.0, delaySeconds), id), std::move(task));
  return id;
}

void AdSimulator::Cancel(TaskId id) {
  std::erase_if(queue_, [id](const auto& e) { return e.first.second == id; });
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// stays below 1.
double AdSimulator::Unit() { return static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0); }

// As Unit is never 1, a rate of 1 always fills and a rate of 0 never does.
bool AdSimulator::DrawFill(double fillRate) { return Unit() < fillRate; }

double AdSimulator::DrawLatency(const Latency& latency) {
  // A fixed latency uses up no random number.
  if (latency.max <= latency.min) return latency.min;
  return latency.min + Unit() * (latency.max - latency.min);
}

bool AdSimulator::BeginCover(ShownAd& ad, CoverHandlers handlers) {
  if (shown_) return false;
  // The id is written to the caller's ad before the copy is kept, so the caller can pass it to
  // EndCover or MarkRewardEarned.
  ad.id = nextShowId_++;
  ad.shownAt = now_;
  ad.rewardEarned = false;
  shown_ = ad;
  handlers_ = std::move(handlers);
  engine::Log::Info("adsdk: network {} {} '{}' covers the screen", ToString(ad.network), ToString(ad.format), ad.unit);
  NotifyShownAdChanged();
  return true;
}

bool AdSimulator::CloseShownAd() {
  if (!shown_) return false;
  engine::Log::Info("adsdk: network {} {} '{}' closed after {:.2f} s", ToString(shown_->network),
                    ToString(shown_->format), shown_->unit, now_ - shown_->shownAt);
  // The cover is cleared before onClose runs, so the handler can begin another ad at once and its
  // handlers are not wiped afterwards.
  auto handlers = std::move(handlers_);
  handlers_ = {};
  shown_.reset();
  if (handlers.onClose) handlers.onClose();
  NotifyShownAdChanged();
  return true;
}

bool AdSimulator::ClickShownAd() {
  if (!shown_) return false;
  if (handlers_.onClick) {
    auto click = handlers_.onClick;  // the handler may close the ad
    click();
  }
  return true;
}

void AdSimulator::EndCover(std::uint64_t id) {
  // A stale id from an ad already closed must not uncover its successor.
  if (!shown_ || shown_->id != id) return;
  shown_.reset();
  handlers_ = {};
  NotifyShownAdChanged();
}

void AdSimulator::NotifyShownAdChanged() {
  // Queued like every other event, so a listener that closes the ad at once cannot cut into the
  // show that is still being set up.
  Schedule(0, [this] { shownAdChanged.Invoke(); });
}

void AdSimulator::MarkRewardEarned(std::uint64_t id) {
  if (shown_ && shown_->id == id) shown_->rewardEarned = true;
}

void AdSimulator::TrackBanner(const std::shared_ptr<BannerCore>& banner) {
  std::erase_if(banners_, [](const auto& w) { return w.expired(); });
  banners_.push_back(banner);
}

std::vector<BannerInfo> AdSimulator::banners() const {
  std::vector<BannerInfo> out;
  for (const auto& w : banners_) {
    auto b = w.lock();
    if (!b || b->destroyed()) continue;
    out.push_back({b->unitId(), b->size().ToString(), b->size().width(), b->size().height(),
                   static_cast<int>(b->position()), b->onScreen()});
  }
  return out;
}

std::shared_ptr<BannerCore> AdSimulator::FindBanner(std::string_view unitId) const {
  for (const auto& w : banners_)
    if (auto b = w.lock(); b && !b->destroyed() && b->unitId() == unitId) return b;
  return nullptr;
}

void AdSimulator::RecordRequest(RequestRecord record) { requests_.push_back(std::move(record)); }

// next_ and nextShowId_ run on, so ids handed out earlier cannot match a new task or ad.
void AdSimulator::Reset() {
  queue_.clear();
  shown_.reset();
  handlers_ = {};
  banners_.clear();
  requests_.clear();
  now_ = 0;
  rng_.seed(config_ ? config_->seed : 1);
}

}  // namespace adsdk
