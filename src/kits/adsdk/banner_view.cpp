/*
 * Gives the caller an owning handle on a BannerCore, which is created with the view and does the
 * work behind each call. Tasks queued by the core refer to it weakly, so the view can go away
 * while some are still waiting. The event accessors return references into the core, so they must
 * not be kept beyond its life.
 */
#include "kits/adsdk/banner_view.h"

#include "kits/adsdk/banner_core.h"

namespace adsdk {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : core_(std::make_shared<BannerCore>(std::move(unitId), size, position)) {
  AdSimulator::Instance().TrackBanner(core_);
}

BannerView::~BannerView() { core_->Destroy(true); }

void BannerView::Load(const AdRequest& request) { core_->Load(request); }
void BannerView::Show() { core_->Show(); }
void BannerView::Hide() { core_->Hide(); }
// The core outlives this call, so the getters still answer afterwards.
void BannerView::Destroy() { core_->Destroy(); }

const std::string& BannerView::unitId() const { return core_->unitId(); }
const AdSize& BannerView::size() const { return core_->size(); }
AdPosition BannerView::position() const { return core_->position(); }
bool BannerView::isLoaded() const { return core_->isLoaded(); }
bool BannerView::isVisible() const { return core_->visible(); }
bool BannerView::isOnScreen() const { return core_->onScreen(); }

AdEvent<>& BannerView::OnAdLoaded() { return core_->loaded; }
AdEvent<const std::string&>& BannerView::OnAdFailedToLoad() { return core_->failedToLoad; }
AdEvent<>& BannerView::OnAdOpening() { return core_->opening; }
AdEvent<>& BannerView::OnAdClosed() { return core_->closed; }
AdEvent<>& BannerView::OnAdLeavingApplication() { return core_->leftApplication; }

}  // namespace adsdk
