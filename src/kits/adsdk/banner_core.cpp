/*
 * Runs a banner on the shared simulator's clock: Load settles the outcome at once and schedules
 * its delivery, while Click queues its events with no delay. The tasks hold the core by weak
 * pointer and check destroyed_, so one that outlives its banner does nothing. Loaded, visible and
 * destroyed are separate flags, combined in onScreen() to decide whether a click counts.
 */
#include "kits/adsdk/banner_core.h"

#include "engine/core/log.h"

namespace adsdk {

BannerCore::BannerCore(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

template <typename F>
void BannerCore::Post(F f) {
  AdSimulator::Instance().Schedule(0, [w = weak_from_this(), f = std::move(f)] {
    if (auto self = w.lock(); self && !self->destroyed_) f(*self);
  });
}

void BannerCore::Load(const AdRequest& request) {
  if (destroyed_) {
    engine::Log::Warning("adsdk: banner '{}' was destroyed; load ignored", unitId_);
    return;
  }
  auto& sim = AdSimulator::Instance();
  const FormatSettings& s = sim.config().networkA.For(AdFormat::Banner, unitId_);
  sim.RecordRequest({AdFormat::Banner, unitId_, request.ToString(), request.Extra("npa")});
  sim.Cancel(loadTask_);  // a new request replaces one in flight
  const bool valid = !unitId_.empty();
  // An empty id skips the fill draw but still waits out a latency, so its failure arrives by the
  // same delayed path as a missing fill.
  const bool filled = valid && sim.DrawFill(s.fillRate);
  const double latency = sim.DrawLatency(s.loadLatency);
  engine::Log::Info("adsdk: banner '{}' {} at {} loading ({})", unitId_, size_.ToString(), ToString(position_),
                    request.ToString());
  loadTask_ = sim.Schedule(latency, [w = weak_from_this(), filled, valid] {
    auto self = w.lock();
    if (!self || self->destroyed_) return;
    // Cleared before the handlers run: one that calls Load again stores a new task id here, which
    // must not be overwritten.
    self->loadTask_ = 0;
    if (filled) {
      self->loaded_ = true;
      engine::Log::Info("adsdk: banner '{}' loaded", self->unitId_);
      self->loaded.Invoke();
    } else {
      // loaded_ is left alone, so an ad from an earlier load stays up when a refresh fails.
      const std::string message = valid ? "No fill" : "Invalid ad unit id";
      engine::Log::Info("adsdk: banner '{}' failed to load: {}", self->unitId_, message);
      self->failedToLoad.Invoke(message);
    }
  });
}

void BannerCore::Show() {
  if (!destroyed_) visible_ = true;
}

void BannerCore::Hide() { visible_ = false; }

void BannerCore::Destroy(bool quiet) {
  if (destroyed_) return;
  destroyed_ = true;
  visible_ = false;
  loaded_ = false;
  AdSimulator::Instance().Cancel(loadTask_);
  loadTask_ = 0;
  for (auto* e : {&loaded, &opening, &closed, &leftApplication}) e->Clear();
  failedToLoad.Clear();
  if (!quiet) engine::Log::Info("adsdk: banner '{}' destroyed", unitId_);
}

bool BannerCore::Click() {
  if (!onScreen()) return false;
  Post([](BannerCore& b) { b.opening.Invoke(); });
  Post([](BannerCore& b) { b.leftApplication.Invoke(); });
  Post([](BannerCore& b) { b.closed.Invoke(); });
  return true;
}

}  // namespace adsdk
