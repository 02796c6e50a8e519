/*
 * Loads, shows and takes down banner, interstitial and rewarded video ads, holding at most one
 * object per ad unit id in each of three process-wide caches. An ad gets its event handlers first,
 * then a request built from the current consent, then its place in the cache; showing looks it up
 * by id. An interstitial or rewarded show sets a flag and remembers its id, and the closed event
 * clears the flag and loads that unit again. A reward is noted when earned and paid out when the
 * video closes.
 */
#include "game/ads/ads_plugin.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/ads/mediation_settings.h"
#include "game/core/world_lookup.h"
#include "kits/adsdk/network_ads.h"

namespace vesk {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Events reach the wrapper that subscribed, and nothing once it is gone.
template <typename F>
auto Forward(engine::Ref<AdsPlugin> self, F f) {
  // The Ref is looked up at each event, not once at subscription, since cached ads can outlive the
  // plugin that created them. The arguments are handed on as lvalues, which suits handlers taking
  // const references.
  return [self, f](auto&&... args) {
    if (AdsPlugin* plugin = self.get()) (plugin->*f)(args...);
  };
}

}  // namespace

// Never destroyed: ad objects must not be torn down after the engine's statics at exit.
AdsPlugin::BannerCache& AdsPlugin::Banners() {
  // One cache serves whichever plugin is current, so ads loaded under one plugin can be found by
  // the next. The key is the ad unit id and the cache owns the ad objects.
  static auto* cache = new BannerCache();
  return *cache;
}
AdsPlugin::InterstitialCache& AdsPlugin::Interstitials() {
  static auto* cache = new InterstitialCache();
  return *cache;
}
AdsPlugin::RewardedCache& AdsPlugin::Rewardeds() {
  static auto* cache = new RewardedCache();
  return *cache;
}

AdsPlugin* AdsPlugin::Instance() {
  MediationSettings::EnsureLoaded();
  // The world is compared as well as the pointer: a plugin left in another world may still be
  // alive, but must not be handed out for the current one.
  if (AdsPlugin* p = instance_.get(); p && &p->world() == engine::World::Current()) return p;
  instance_.reset();
  AdsPlugin* found = WorldLookup::FirstActive<AdsPlugin>();
  // A failed search is not remembered, so the next call looks again and finds a plugin activated
  // in the meantime.
  if (!found) return nullptr;
  instance_ = found;
  // Just a root object is marked to survive scene loads; a plugin placed under a parent is not
  // marked by this call.
  if (!found->gameObject().parent()) found->world().KeepAcrossLoads(found->gameObject());
  return found;
}

// Settles which plugin is the instance. If a scene load brings a second plugin into a world that
// already has one, the newcomer destroys its whole game object and the first stays. If the
// remembered one belongs to a different world, or is gone, the newcomer takes over. Instance() may
// have found this object before it got here; then current equals this and the else branch simply
// confirms it.
void AdsPlugin::OnCreate() {
  MediationSettings::EnsureLoaded();
  AdsPlugin* current = instance_.get();
  if (current && current != this && &current->world() == &world()) {
    engine::Destroy(gameObject());
  } else {
    instance_ = this;
    if (!gameObject().parent()) world().KeepAcrossLoads(gameObject());
  }
  _IsRewardedComplete = false;
}

// Consent is stored in the settings and read again for each request, so a change affects ads
// loaded afterwards and not those already requested.
void AdsPlugin::initiliazePlugin(bool userConsent) {
  MediationSettings::userConsent = userConsent;
  adsdk::NetworkAds::SetPauseOnBackground(true);
  adsdk::NetworkAds::Initialize([](const adsdk::InitializationStatus&) {});
  engine::Log::Info("Dravlin: initiliazePlugin with consent: {}", TrueFalse(userConsent));
}

// Builds a fresh request for each load. The settings are loaded first because the test device id
// and the consent both come from them.
adsdk::AdRequest AdsPlugin::CreateAdRequest() const {
  MediationSettings::EnsureLoaded();
  adsdk::AdRequest::Builder builder;
  builder.AddTestDevice("SIMULATOR");
  builder.AddTestDevice(MediationSettings::testDeviceIDForNetworkA);
  builder.AddKeyword("game");
  // Without consent the request asks for non-personalised ads.
  builder.AddExtra("npa", MediationSettings::userConsent ? "0" : "1");
  return builder.Build();
}

// ---- banners

void AdsPlugin::SubscribeBanner(adsdk::BannerView& view) {
  // Subscribing happens before the caller starts the load, so an event raised during Load still
  // reaches a handler.
  engine::Ref<AdsPlugin> self(this);
  view.OnAdLoaded().Subscribe(Forward(self, &AdsPlugin::HandleAdLoaded));
  view.OnAdFailedToLoad().Subscribe(Forward(self, &AdsPlugin::HandleAdFailedToLoad));
  view.OnAdOpening().Subscribe(Forward(self, &AdsPlugin::HandleAdOpened));
  view.OnAdClosed().Subscribe(Forward(self, &AdsPlugin::HandleAdClosed));
  view.OnAdLeavingApplication().Subscribe(Forward(self, &AdsPlugin::HandleAdLeftApplication));
}

// Gives back a view that is neither loaded nor cached; the caller owns it until it moves it into
// the cache.
std::unique_ptr<adsdk::BannerView> AdsPlugin::CreateBannerAd(const std::string& adUnitId, adsdk::AdSize size,
                                                             adsdk::AdPosition position) {
  auto view = std::make_unique<adsdk::BannerView>(adUnitId, size, position);
  SubscribeBanner(*view);
  return view;
}

std::unique_ptr<adsdk::BannerView> AdsPlugin::CreateAdaptiveBanner(const std::string& adUnitId,
                                                                   adsdk::AdPosition position) {
  return CreateBannerAd(adUnitId, adsdk::AdSize::LandscapeAnchoredAdaptive(adsdk::AdSize::kFullWidth), position);
}

// The first request for an id wins: while its view is cached, a second one returns here and its
// size and position are ignored. To move or resize a banner, destroy it and request it again.
void AdsPlugin::requestBannerAd(const std::string& adUnitId, adsdk::AdSize size, adsdk::AdPosition position) {
  if (Banners().contains(adUnitId)) return;
  auto view = CreateBannerAd(adUnitId, size, position);
  view->Load(CreateAdRequest());
  Banners().emplace(adUnitId, std::move(view));
}

void AdsPlugin::requestBannerAd() {
  requestBannerAd(MediationSettings::smartBannerAdUnitId, MediationSettings::bannerSize,
                  MediationSettings::bannerPosition);
}

// Uses the same cache as the fixed-size banners, so an id already requested with a fixed size is
// not turned into an adaptive one.
void AdsPlugin::RequestAdaptiveBanner(const std::string& adUnitId, adsdk::AdPosition position) {
  if (Banners().contains(adUnitId)) return;
  auto view = CreateAdaptiveBanner(adUnitId, position);
  view->Load(CreateAdRequest());
  Banners().emplace(adUnitId, std::move(view));
}

void AdsPlugin::loadBannerAd(const std::string& adUnitId, adsdk::AdSize size, adsdk::AdPosition position) {
  requestBannerAd(adUnitId, size, position);
}

void AdsPlugin::LoadAdaptiveBanner(const std::string& adUnitId, adsdk::AdPosition position) {
  RequestAdaptiveBanner(adUnitId, position);
}

// An id without a cached view is ignored, and no load is started for it; request the banner first.
void AdsPlugin::showBannerAd(const std::string& adUnitId) {
  if (auto it = Banners().find(adUnitId); it != Banners().end()) it->second->Show();
}

void AdsPlugin::ShowBanner(const std::string& adUnitId) { showBannerAd(adUnitId); }

void AdsPlugin::hideBannerAd(const std::string& adUnitId) {
  engine::Log::Info("Dravlin: hideBanner called");
  // The view stays in the cache, so a later showBannerAd works on the same object without a new
  // request.
  if (auto it = Banners().find(adUnitId); it != Banners().end()) it->second->Hide();
}

void AdsPlugin::HideBanner(const std::string& adUnitId) { hideBannerAd(adUnitId); }

void AdsPlugin::destroyBannerAd(const std::string& adUnitId) {
  auto it = Banners().find(adUnitId);
  if (it == Banners().end()) return;
  // Destroy comes before erase because erasing frees the view and invalidates the iterator. With
  // the entry gone, the id can be requested anew.
  it->second->Destroy();
  Banners().erase(it);
}

void AdsPlugin::destroyBannerAd() { destroyBannerAd(MediationSettings::smartBannerAdUnitId); }

// Rectangles are ordinary banners with a fixed size, held in the banner cache under their own id.
// That is why the show, hide and destroy calls for them simply forward to the banner ones.
void AdsPlugin::requestRectangleAd(adsdk::AdPosition position) {
  requestBannerAd(MediationSettings::MediumRectAdUnitId, adsdk::AdSize::MediumRectangle(), position);
}

void AdsPlugin::LoadRectBanner(const std::string& adUnitId, adsdk::AdPosition position) {
  requestBannerAd(adUnitId, adsdk::AdSize::MediumRectangle(), position);
}

void AdsPlugin::showRectangleAd() { showBannerAd(MediationSettings::MediumRectAdUnitId); }
void AdsPlugin::showMediumBannerAd(const std::string& adUnitId) { showBannerAd(adUnitId); }
void AdsPlugin::hideMediumRectAd() { hideBannerAd(MediationSettings::MediumRectAdUnitId); }
void AdsPlugin::hideMediumRectBanner(const std::string& adUnitId) { hideBannerAd(adUnitId); }
void AdsPlugin::destroyRectangleAd() { destroyBannerAd(MediationSettings::MediumRectAdUnitId); }

// ---- interstitials

std::unique_ptr<adsdk::InterstitialAd> AdsPlugin::CreateInterstitialAd(const std::string& adUnitId) {
  auto ad = std::make_unique<adsdk::InterstitialAd>(adUnitId);
  engine::Ref<AdsPlugin> self(this);
  ad->OnAdLoaded().Subscribe(Forward(self, &AdsPlugin::HandleInterstitialLoaded));
  ad->OnAdFailedToLoad().Subscribe(Forward(self, &AdsPlugin::HandleInterstitialFailedToLoad));
  ad->OnAdOpening().Subscribe(Forward(self, &AdsPlugin::HandleInterstitialOpened));
  ad->OnAdClosed().Subscribe(Forward(self, &AdsPlugin::HandleInterstitialClosed));
  ad->OnAdLeavingApplication().Subscribe(Forward(self, &AdsPlugin::HandleInterstitialLeftApplication));
  ad->OnAdFailedToShow().Subscribe(Forward(self, &AdsPlugin::HandleInterstitialFailedToShow));
  engine::Log::Info("Dravlin: CreateInterstitialAd() with adUnit: {}", adUnitId);
  return ad;
}

// Leaves the unit with a usable or loading ad. A loaded ad is kept, and so is the one on screen.
// Otherwise the cached object, whether still loading, failed or used up, is dropped and a new one
// is requested, so calling this again before a load has finished starts that load over.
void AdsPlugin::LoadInterstitialAd(const std::string& adUnitId) {
  if (auto it = Interstitials().find(adUnitId); it != Interstitials().end()) {
    const bool loaded = it->second->isLoaded();
    engine::Log::Info("Dravlin: LoadInterstitialAd(): isLoaded {}", TrueFalse(loaded));
    if (loaded) return;
    // Reloading the ad on screen would take it away before it closes.
    if (interstitialShowing_ && adUnitId == _tempInterId) return;
    destroyInterstitialAd(adUnitId);
  }
  engine::Log::Info("Dravlin: LoadInterstitialAd(): with AdUnit: {}", adUnitId);
  auto ad = CreateInterstitialAd(adUnitId);
  ad->Load(CreateAdRequest());
  Interstitials().emplace(adUnitId, std::move(ad));
}

// Shows a cached ad if it is loaded and no other interstitial is up; in the other cases it returns
// without queuing anything, so the caller has to ask again later.
void AdsPlugin::showInterstitialAd(const std::string& adUnitId, bool /*shouldShowAfterLoading*/) {
  auto it = Interstitials().find(adUnitId);
  if (it == Interstitials().end()) return;
  if (!it->second->isLoaded()) {
    engine::Log::Info("Dravlin: Interstitial video ad is not ready yet");
    return;
  }
  if (interstitialShowing_) {
    engine::Log::Info("Dravlin: an interstitial is showing already");
    return;
  }
  // The id and the flag are set before Show, so that an event raised inside it finds them. If the
  // show fails at once, the handler clears the flag and nothing afterwards sets it again.
  _tempInterId = adUnitId;
  interstitialShowing_ = true;
  it->second->Show();
}

bool AdsPlugin::IsInterstialAvailable(const std::string& adUnitId) const {
  auto it = Interstitials().find(adUnitId);
  return it != Interstitials().end() && it->second->isLoaded();
}

void AdsPlugin::destroyInterstitialAd(const std::string& adUnitId) {
  auto it = Interstitials().find(adUnitId);
  if (it == Interstitials().end()) return;
  // The flag is cleared here rather than left to a closed event; while it stays set,
  // showInterstitialAd refuses other ads. Both tests are needed, because _tempInterId keeps the
  // last shown id after that ad has closed. Destroying unit B while A is on screen leaves the flag
  // alone.
  if (interstitialShowing_ && adUnitId == _tempInterId) interstitialShowing_ = false;
  it->second->Destroy();
  Interstitials().erase(it);
}

// ---- rewarded videos

std::unique_ptr<adsdk::RewardedAd> AdsPlugin::CreateRewardedAd(const std::string& adUnitId) {
  auto ad = std::make_unique<adsdk::RewardedAd>(adUnitId);
  engine::Ref<AdsPlugin> self(this);
  ad->OnAdLoaded().Subscribe(Forward(self, &AdsPlugin::HandleRewardedAdLoaded));
  ad->OnAdFailedToLoad().Subscribe(Forward(self, &AdsPlugin::HandleRewardedAdFailedToLoad));
  ad->OnAdOpening().Subscribe(Forward(self, &AdsPlugin::HandleRewardedAdOpening));
  ad->OnAdFailedToShow().Subscribe(Forward(self, &AdsPlugin::HandleRewardedAdFailedToShow));
  ad->OnUserEarnedReward().Subscribe(Forward(self, &AdsPlugin::HandleUserEarnedReward));
  ad->OnAdClosed().Subscribe(Forward(self, &AdsPlugin::HandleRewardedAdClosed));
  return ad;
}

// Follows the same three cases as LoadInterstitialAd: keep a loaded video, keep the one on screen,
// replace the rest.
void AdsPlugin::LoadRewardedAd(const std::string& adUnitId) {
  if (auto it = Rewardeds().find(adUnitId); it != Rewardeds().end()) {
    const bool loaded = it->second->isLoaded();
    engine::Log::Info("Dravlin: LoadRewardedAd(): isLoaded {}", TrueFalse(loaded));
    if (loaded) return;
    // Reloading the video on screen would take it away, and its reward with it.
    if (rewardedShowing_ && adUnitId == _tempRewardedId) return;
    destroyRewardedAd(adUnitId);
  }
  engine::Log::Info("Dravlin: LoadRewardedAd(): with AdUnit: {}", adUnitId);
  auto ad = CreateRewardedAd(adUnitId);
  ad->Load(CreateAdRequest());
  Rewardeds().emplace(adUnitId, std::move(ad));
}

bool AdsPlugin::IsRewardedAdAvailable(const std::string& adUnitId) const {
  auto it = Rewardeds().find(adUnitId);
  return it != Rewardeds().end() && it->second->isLoaded();
}

// The null callback becomes an empty function and is not stored, so a reward for this show reaches
// just the listeners of onCompleteRewardedVideo.
void AdsPlugin::ShowRewardedVideo(const std::string& adUnitId) { (void)ShowRewardedVideo(adUnitId, nullptr); }

// True means the show was started, not that a reward was earned. On false, onComplete is dropped
// and will not run; on true it runs after the video closes, provided the reward was earned by
// then.
bool AdsPlugin::ShowRewardedVideo(const std::string& adUnitId, std::function<void()> onComplete) {
  auto it = Rewardeds().find(adUnitId);
  if (it == Rewardeds().end()) return false;
  if (!it->second->isLoaded()) {
    engine::Log::Info("Dravlin: Reward video ad is not ready yet");
    return false;
  }
  if (rewardedShowing_) {
    engine::Log::Info("Dravlin: a rewarded video is showing already");
    return false;
  }
  // The state of the previous show is wiped before Show. A leftover reward mark would pay for this
  // video without it being watched, and leftover callbacks would run for the wrong one.
  _IsRewardedComplete = false;
  _tempRewardedId = adUnitId;
  rewardedShowing_ = true;
  showCallbacks_.clear();
  if (onComplete) showCallbacks_.push_back(std::move(onComplete));
  it->second->Show();
  return true;
}

void AdsPlugin::destroyRewardedAd(const std::string& adUnitId) {
  auto it = Rewardeds().find(adUnitId);
  if (it == Rewardeds().end()) return;
  // Taking down the video on screen ends its show without payment: its callbacks are discarded,
  // and the cleared flag lets another video start.
  if (rewardedShowing_ && adUnitId == _tempRewardedId) EndRewardedShow();
  // Unsubscribing is all the network asks; dropping our object takes the ad down with it.
  Rewardeds().erase(it);
}

// For a show that ends without its closed event being handled, either destroyed or failed to
// start. A normal close goes through HandleRewardedAdClosed, which needs the callbacks and so does
// not call this.
void AdsPlugin::EndRewardedShow() {
  rewardedShowing_ = false;
  showCallbacks_.clear();
}

// ---- events

void AdsPlugin::HandleAdLoaded() { engine::Log::Info("Dravlin: HandleAdLoaded event received"); }
void AdsPlugin::HandleAdFailedToLoad(const std::string& message) {
  engine::Log::Info("Dravlin: HandleFailedToReceiveAd event received with message: {}", message);
}
void AdsPlugin::HandleAdOpened() { engine::Log::Info("Dravlin: HandleAdOpened event received"); }
void AdsPlugin::HandleAdClosed() { engine::Log::Info("Dravlin: HandleAdClosed event received"); }
void AdsPlugin::HandleAdLeftApplication() { engine::Log::Info("Dravlin: HandleAdLeftApplication event received"); }

void AdsPlugin::HandleInterstitialLoaded() { engine::Log::Info("Dravlin: HandleInterstitialLoaded event received"); }
void AdsPlugin::HandleInterstitialFailedToLoad(const std::string& message) {
  engine::Log::Info("Dravlin: HandleInterstitialFailedToLoad event received with message: {}", message);
}
void AdsPlugin::HandleInterstitialOpened() { engine::Log::Info("Dravlin: HandleInterstitialOpened event received"); }

// The flag must be cleared before the reload. With it still set, LoadInterstitialAd would take the
// closed ad for the one on screen and return without requesting a new one.
void AdsPlugin::HandleInterstitialClosed() {
  interstitialShowing_ = false;
  LoadInterstitialAd(_tempInterId);
  engine::Log::Info("Dravlin: HandleInterstitialClosed event received");
}

void AdsPlugin::HandleInterstitialLeftApplication() {
  engine::Log::Info("Dravlin: HandleInterstitialLeftApplication event received");
}

// A failed show just frees the way for the next one; unlike a close, it does not reload the unit.
void AdsPlugin::HandleInterstitialFailedToShow(const std::string&) { interstitialShowing_ = false; }

void AdsPlugin::HandleRewardedAdLoaded() { engine::Log::Info("Dravlin: HandleRewardedAdLoaded event received"); }
void AdsPlugin::HandleRewardedAdFailedToLoad(const std::string& message) {
  engine::Log::Info("Dravlin: HandleRewardedAdFailedToLoad event received with message: {}", message);
}
void AdsPlugin::HandleRewardedAdOpening() { engine::Log::Info("Dravlin: HandleRewardedAdOpening event received"); }

// The callbacks are dropped as well as the flag, so a video that never appeared cannot pay its
// caller later.
void AdsPlugin::HandleRewardedAdFailedToShow(const std::string& message) {
  engine::Log::Info("Dravlin: HandleRewardedAdFailedToShow event received with message: {}", message);
  EndRewardedShow();
}

// Marks the reward and pays nothing yet; the payout waits for HandleRewardedAdClosed, so game code
// reacts once the ad has left the screen.
void AdsPlugin::HandleUserEarnedReward(const adsdk::Reward& reward) {
  engine::Log::Info("Dravlin: HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
  _IsRewardedComplete = true;
}

// Pays out if the reward was marked, then requests the next video. Closed early, the mark is
// false: the callbacks taken below are discarded unrun and just the reload happens.
void AdsPlugin::HandleRewardedAdClosed() {
  engine::Log::Info("Dravlin: HandleRewardedAdClosed event received");
  // This video's own callbacks run at most once: taken before anything they do can start the
  // next video.
  std::vector<std::function<void()>> callbacks = std::move(showCallbacks_);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
  showCallbacks_.clear();
  // Cleared before the callbacks run, so that one of them may start another video;
  // ShowRewardedVideo would otherwise refuse it as already showing.
  rewardedShowing_ = false;
  if (_IsRewardedComplete) {
    // Reset before anything is invoked, so that the mark pays once and a video started by a
    // listener begins with its own clean mark.
    _IsRewardedComplete = false;
    onCompleteRewardedVideo.Invoke();
    for (auto& callback : callbacks) {
      // An exception from one callback is logged and the remaining ones still run, and the reload
      // below is still reached. This covers exceptions derived from std::exception.
      try {
        callback();
      } catch (const std::exception& e) {
        engine::Log::Error("Dravlin: a rewarded video callback failed: {}", e.what());
      }
    }
  }
  // Happens with or without a reward. If a callback has started another video, _tempRewardedId now
  // names that one, and LoadRewardedAd leaves it alone because it is loaded or on screen.
  LoadRewardedAd(_tempRewardedId);
}

void AdsPlugin::OnNetworkBAdsReady(const std::string&) {}
void AdsPlugin::OnNetworkBAdsDidError(const std::string&) {}
void AdsPlugin::OnNetworkBAdsDidStart(const std::string&) {}
void AdsPlugin::OnNetworkBAdsDidFinish(const std::string&, adsdk::ShowResult) {}
void AdsPlugin::LoadNetworkCBanner() {}
void AdsPlugin::LoadNetworkCInterstitial() {}
void AdsPlugin::LoadNetworkCRectangleBanner() {}

// ---- inspection

const adsdk::BannerView* AdsPlugin::CachedBanner(const std::string& adUnitId) {
  auto it = Banners().find(adUnitId);
  return it == Banners().end() ? nullptr : it->second.get();
}
// True from the moment the ad is cached, even while it is loading or after a failed load. Use
// IsInterstialAvailable to learn whether it can be shown.
bool AdsPlugin::HasInterstitial(const std::string& adUnitId) { return Interstitials().contains(adUnitId); }
bool AdsPlugin::HasRewarded(const std::string& adUnitId) { return Rewardeds().contains(adUnitId); }

// Frees the ads by dropping their owning pointers, without calling Destroy on them. The instance
// is forgotten too, so the next Instance() call searches the world again.
void AdsPlugin::ClearCaches() {
  Banners().clear();
  Interstitials().clear();
  Rewardeds().clear();
  instance_.reset();
}

// Publishes the enum, fields and methods under string names. Those names are separate from the C++
// ones, so renaming a method here does not rename its entry, and whatever refers to the string
// keeps needing the old spelling.
void AdsPlugin::RegisterType() {
  engine::RegisterEnum<adsdk::AdPosition>(
      "AdPosition", {{"Top", adsdk::AdPosition::Top},
                     {"Bottom", adsdk::AdPosition::Bottom},
                     {"TopLeft", adsdk::AdPosition::TopLeft},
                     {"TopRight", adsdk::AdPosition::TopRight},
                     {"BottomLeft", adsdk::AdPosition::BottomLeft},
                     {"BottomRight", adsdk::AdPosition::BottomRight},
                     {"Center", adsdk::AdPosition::Center}});
  // Overload picks one signature where a name has several. destroyBannerAd is entered twice, with
  // an id and without; requestBannerAd is entered just in its form without arguments, and
  // ShowRewardedVideo in the form without a callback.
  engine::Register<AdsPlugin>()
      .Field("onCompleteRewardedVideo", &AdsPlugin::onCompleteRewardedVideo)
      .Field("_IsRewardedComplete", &AdsPlugin::_IsRewardedComplete)
      .Field("_tempInterId", &AdsPlugin::_tempInterId)
      .Field("_tempRewardedId", &AdsPlugin::_tempRewardedId)
      .Property("bannerShouldHide", &AdsPlugin::GetBannerShouldHide, &AdsPlugin::SetBannerShouldHide)
      .Method("initiliazePlugin", &AdsPlugin::initiliazePlugin)
      .Method("requestBannerAd", engine::Overload<>(&AdsPlugin::requestBannerAd))
      .Method("showBannerAd", &AdsPlugin::showBannerAd)
      .Method("ShowBanner", &AdsPlugin::ShowBanner)
      .Method("hideBannerAd", &AdsPlugin::hideBannerAd)
      .Method("HideBanner", &AdsPlugin::HideBanner)
      .Method("destroyBannerAd", engine::Overload<const std::string&>(&AdsPlugin::destroyBannerAd))
      .Method("destroyBannerAd", engine::Overload<>(&AdsPlugin::destroyBannerAd))
      .Method("requestRectangleAd", &AdsPlugin::requestRectangleAd)
      .Method("showRectangleAd", &AdsPlugin::showRectangleAd)
      .Method("showMediumBannerAd", &AdsPlugin::showMediumBannerAd)
      .Method("hideMediumRectAd", &AdsPlugin::hideMediumRectAd)
      .Method("hideMediumRectBanner", &AdsPlugin::hideMediumRectBanner)
      .Method("destroyRectangleAd", &AdsPlugin::destroyRectangleAd)
      .Method("LoadInterstitialAd", &AdsPlugin::LoadInterstitialAd)
      .Method("destroyInterstitialAd", &AdsPlugin::destroyInterstitialAd)
      .Method("LoadRewardedAd", &AdsPlugin::LoadRewardedAd)
      .Method("ShowRewardedVideo", engine::Overload<const std::string&>(&AdsPlugin::ShowRewardedVideo))
      .Method("destroyRewardedAd", &AdsPlugin::destroyRewardedAd)
      .Method("HandleAdLoaded", &AdsPlugin::HandleAdLoaded)
      .Method("HandleAdOpened", &AdsPlugin::HandleAdOpened)
      .Method("HandleAdClosed", &AdsPlugin::HandleAdClosed)
      .Method("HandleAdLeftApplication", &AdsPlugin::HandleAdLeftApplication)
      .Method("HandleInterstitialLoaded", &AdsPlugin::HandleInterstitialLoaded)
      .Method("HandleInterstitialOpened", &AdsPlugin::HandleInterstitialOpened)
      .Method("HandleInterstitialClosed", &AdsPlugin::HandleInterstitialClosed)
      .Method("HandleInterstitialLeftApplication", &AdsPlugin::HandleInterstitialLeftApplication)
      .Method("HandleRewardedAdLoaded", &AdsPlugin::HandleRewardedAdLoaded)
      .Method("HandleRewardedAdOpening", &AdsPlugin::HandleRewardedAdOpening)
      .Method("HandleRewardedAdClosed", &AdsPlugin::HandleRewardedAdClosed)
      .Method("OnNetworkBAdsReady", &AdsPlugin::OnNetworkBAdsReady)
      .Method("OnNetworkBAdsDidError", &AdsPlugin::OnNetworkBAdsDidError)
      .Method("OnNetworkBAdsDidStart", &AdsPlugin::OnNetworkBAdsDidStart)
      .Method("LoadNetworkCBanner", &AdsPlugin::LoadNetworkCBanner)
      .Method("LoadNetworkCInterstitial", &AdsPlugin::LoadNetworkCInterstitial)
      .Method("LoadNetworkCRectangleBanner", &AdsPlugin::LoadNetworkCRectangleBanner);
}

}  // namespace vesk
