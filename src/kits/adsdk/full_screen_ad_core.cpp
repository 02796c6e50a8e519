/*
 * Drives one full-screen ad through its states on the shared simulator's clock. Load draws the
 * outcome at once and schedules the answer. Show claims the screen through BeginCover, queues
 * opening and sets timers for the reward and the automatic close where they apply. The close
 * callback given to BeginCover leads to OnClosedByUser, which settles the reward before it queues
 * closed. Tasks hold weak pointers and recheck the state or the show id, so a late one does
 * nothing.
 */
#include "kits/adsdk/full_screen_ad_core.h"

#include "engine/core/log.h"

namespace adsdk {
namespace {
// Slack in seconds for rounding in summed clock times: with a reward due at 15, a close at
// 14.9999999995 still counts.
constexpr double kTimeEpsilon = 1e-9;
}

FullScreenAdCore::FullScreenAdCore(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)) {}

template <typename F>
void FullScreenAdCore::Post(F f) {
  // Even with no delay the event goes through the simulator's queue, so a handler doesn't run
  // inside the call that caused it.
  AdSimulator::Instance().Schedule(0, [w = weak_from_this(), f = std::move(f)] {
    if (auto self = w.lock(); self && self->state_ != State::Destroyed) f(*self);
  });
}

void FullScreenAdCore::Load(const AdRequest& request) {
  if (state_ == State::Destroyed || state_ == State::Showing) {
    engine::Log::Warning("adsdk: {} '{}' is {}; load ignored", ToString(format_), unitId_,
                         state_ == State::Showing ? "showing" : "destroyed");
    return;
  }
  auto& sim = AdSimulator::Instance();
  const FormatSettings& s = sim.config().networkA.For(format_, unitId_);
  sim.RecordRequest({format_, unitId_, request.ToString(), request.Extra("npa")});
  sim.Cancel(loadTask_);
  const bool valid = !unitId_.empty();
  const bool filled = valid && sim.DrawFill(s.fillRate);
  const double latency = sim.DrawLatency(s.loadLatency);
  // Reloading a loaded ad gives up the old one here, before the new answer is known; a failure
  // then leaves the ad idle.
  state_ = State::Loading;
  engine::Log::Info("adsdk: {} '{}' loading ({})", ToString(format_), unitId_, request.ToString());
  loadTask_ = sim.Schedule(latency, [w = weak_from_this(), filled, valid] {
    auto self = w.lock();
    if (!self || self->state_ != State::Loading) return;
    // Reset, like the state below, before the handlers run, so that one may call Load or Show
    // straight away.
    self->loadTask_ = 0;
    if (filled) {
      self->state_ = State::Loaded;
      engine::Log::Info("adsdk: {} '{}' loaded", ToString(self->format_), self->unitId_);
      self->loaded.Invoke();
    } else {
      self->state_ = State::Idle;
      const std::string message = valid ? "No fill" : "Invalid ad unit id";
      engine::Log::Info("adsdk: {} '{}' failed to load: {}", ToString(self->format_), self->unitId_, message);
      self->failedToLoad.Invoke(message);
    }
  });
}

void FullScreenAdCore::Show() {
  if (state_ == State::Destroyed) return;
  auto& sim = AdSimulator::Instance();
  std::string refusal;
  if (state_ != State::Loaded) refusal = "Ad is not ready to be shown";
  else if (sim.shownAd()) refusal = "Another full-screen ad is showing";
  if (!refusal.empty()) {
    engine::Log::Info("adsdk: {} '{}' failed to show: {}", ToString(format_), unitId_, refusal);
    Post([refusal](FullScreenAdCore& ad) { ad.failedToShow.Invoke(refusal); });
    return;
  }
  const FormatSettings& s = sim.config().networkA.For(format_, unitId_);
  ShownAd shown;
  shown.network = AdNetwork::A;
  shown.format = format_;
  shown.unit = unitId_;
  shown.watchTime = format_ == AdFormat::Rewarded ? s.watchTime : 0;
  std::weak_ptr<FullScreenAdCore> w = weak_from_this();
  const bool covered = sim.BeginCover(shown, {[w] { if (auto self = w.lock()) self->OnClosedByUser(); },
                                              [w] {
                                                if (auto self = w.lock())
                                                  self->Post([](FullScreenAdCore& ad) { ad.leftApplication.Invoke(); });
                                              }});
  if (!covered) return;  // checked above; kept for safety
  state_ = State::Showing;
  // Read after BeginCover, since a fresh ShownAd carries id 0. GrantReward and Destroy use it to
  // name this show to the simulator.
  showId_ = shown.id;
  rewardGranted_ = false;
  Post([](FullScreenAdCore& ad) { ad.opening.Invoke(); });
  if (format_ == AdFormat::Rewarded) {
    // Amount and type are fixed when the show starts and kept until the reward is delivered.
    reward_ = {s.rewardAmount, s.rewardType};
    rewardDue_ = sim.now() + s.watchTime;
    rewardTask_ = sim.Schedule(s.watchTime, [w] {
      if (auto self = w.lock(); self && self->state_ == State::Showing) {
        self->rewardTask_ = 0;
        self->GrantReward();
      }
    });
  }
  if (s.autoCloseAfter > 0) {
    // The timer remembers the show, not the ad: if another ad is up when it fires, the ids differ
    // and that ad stays.
    const std::uint64_t id = shown.id;
    autoCloseTask_ = sim.Schedule(s.autoCloseAfter, [id] {
      auto& simulator = AdSimulator::Instance();
      if (simulator.shownAd() && simulator.shownAd()->id == id) simulator.CloseShownAd();
    });
  }
}

void FullScreenAdCore::GrantReward() {
  // The timer and a late close can both lead here. The flag is set before the event goes out, so
  // one show pays once even if a handler closes the ad.
  if (rewardGranted_) return;
  rewardGranted_ = true;
  AdSimulator::Instance().MarkRewardEarned(showId_);
  engine::Log::Info("adsdk: rewarded '{}' earned {} {}", unitId_, reward_.amount, reward_.type);
  earnedReward.Invoke(reward_);
}

void FullScreenAdCore::OnClosedByUser() {
  if (state_ != State::Showing) return;
  auto& sim = AdSimulator::Instance();
  // Covers a close that gets in before a due reward task has run. Shown at 10 with a watch time of
  // 5, the reward is due at 15: a close at 15 earns it, one at 14.9 does not. Must be worked out
  // before CancelShowTasks, which zeroes rewardTask_.
  const bool earnedAtClose = format_ == AdFormat::Rewarded && !rewardGranted_ && rewardTask_ != 0 &&
                             sim.now() + kTimeEpsilon >= rewardDue_;
  CancelShowTasks();
  state_ = State::Idle;
  // Queued in this order, so the reward is delivered before closed.
  if (earnedAtClose) Post([](FullScreenAdCore& ad) { ad.GrantReward(); });
  Post([](FullScreenAdCore& ad) { ad.closed.Invoke(); });
}

void FullScreenAdCore::CancelShowTasks() {
  auto& sim = AdSimulator::Instance();
  sim.Cancel(rewardTask_);
  sim.Cancel(autoCloseTask_);
  rewardTask_ = autoCloseTask_ = 0;
}

void FullScreenAdCore::Destroy(bool quiet) {
  if (state_ == State::Destroyed) return;
  auto& sim = AdSimulator::Instance();
  // Needs the old state, so it comes before the switch to Destroyed; otherwise the screen would
  // stay covered by an ad that is gone.
  if (state_ == State::Showing) sim.EndCover(showId_);
  sim.Cancel(loadTask_);
  loadTask_ = 0;
  CancelShowTasks();
  state_ = State::Destroyed;
  // A destroyed ad sends nothing, not even to the rest of a dispatch in progress.
  for (auto* e : {&loaded, &opening, &closed, &leftApplication}) e->Clear();
  failedToLoad.Clear();
  failedToShow.Clear();
  earnedReward.Clear();
  if (!quiet) engine::Log::Info("adsdk: {} '{}' destroyed", ToString(format_), unitId_);
}

}  // namespace adsdk
