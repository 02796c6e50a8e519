/*
 * Each frame takes the simulator's banner list, drops the entries that are off screen and pairs
 * the rest with the strips by index. A strip's rectangle and caption are rewritten only when the
 * key kept for it in shown_ changes, while showing and hiding follow the list every frame.
 */
#include "game/ads/banner_ad_strip.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ad_size.h"

namespace vesk {

void BannerAdStrip::OnUpdate() {
  std::vector<adsdk::BannerInfo> onScreen = adsdk::AdSimulator::Instance().banners();
  std::erase_if(onScreen, [](const adsdk::BannerInfo& b) { return !b.onScreen; });
  shown_.resize(strips.size());
  for (std::size_t i = 0; i < strips.size(); ++i) {
    engine::GameObject* strip = strips[i].get();
    if (!strip) continue;
    if (i >= onScreen.size()) {
      if (strip->activeSelf()) strip->SetActive(false);
      // A real key holds two newlines, so an empty one never matches it and the next banner at
      // this index is placed and captioned again.
      shown_[i].clear();
      continue;
    }
    const adsdk::BannerInfo& b = onScreen[i];
    std::string key = b.unitId + '\n' + b.size + '\n' + std::to_string(b.position);
    if (key != shown_[i]) {
      shown_[i] = std::move(key);
      if (engine::RectTransform::Is(strip->transform())) Place(static_cast<engine::RectTransform&>(strip->transform()), b);
      if (auto* caption = strip->GetComponentInChildren<engine::Text>(true)) caption->SetText(Caption(b));
    }
    if (!strip->activeSelf()) strip->SetActive(true);
  }
}

void BannerAdStrip::Place(engine::RectTransform& rect, const adsdk::BannerInfo& banner) {
  using P = adsdk::AdPosition;
  // The anchor point of each network position, as fractions of the parent.
  glm::vec2 at{0.5f, 1.f};
  switch (static_cast<P>(banner.position)) {
    case P::Top: at = {0.5f, 1.f}; break;
    case P::Bottom: at = {0.5f, 0.f}; break;
    case P::TopLeft: at = {0.f, 1.f}; break;
    case P::TopRight: at = {1.f, 1.f}; break;
    case P::BottomLeft: at = {0.f, 0.f}; break;
    case P::BottomRight: at = {1.f, 0.f}; break;
    case P::Center: at = {0.5f, 0.5f}; break;
  }
  const bool fullWidth = banner.widthDp == adsdk::AdSize::kFullWidth;
  // A full-width banner stretches from anchor 0 to 1 with a width delta of 0, so it takes the
  // parent's width. Otherwise both anchors meet in one point and the delta is the size itself: 320
  // x 50 at Bottom gives anchors and pivot (0.5, 0) and delta (320, 50).
  rect.SetAnchorMin({fullWidth ? 0.f : at.x, at.y});
  rect.SetAnchorMax({fullWidth ? 1.f : at.x, at.y});
  rect.SetPivot(at);
  rect.SetSizeDelta({fullWidth ? 0.f : static_cast<float>(banner.widthDp), static_cast<float>(banner.heightDp)});
  rect.SetAnchoredPosition({0, 0});
}

std::string BannerAdStrip::Caption(const adsdk::BannerInfo& banner) {
  return "Test Ad \xc2\xb7 banner " + banner.size + " \xc2\xb7 " + banner.unitId;
}

void BannerAdStrip::RegisterType() { engine::Register<BannerAdStrip>().Field("strips", &BannerAdStrip::strips); }

}  // namespace vesk
