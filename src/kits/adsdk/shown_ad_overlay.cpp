/*
 * Keeps a UI tree in step with the simulator by comparing ad ids once per frame. When the id
 * differs from the one last seen, OnUpdate destroys the old tree and, if an ad is up, has Build
 * make a new one. The close button leaves the tree alone: it asks the simulator to close the ad,
 * and a later OnUpdate notices the change and removes the cover.
 */
#include "kits/adsdk/shown_ad_overlay.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kits/adsdk/ad_simulator.h"

#include <memory>

namespace adsdk {
namespace {

// Equal anchors pin a child of the given size to one point of its parent, while anchors {0,0} to
// {1,1} with size zero stretch it over the whole parent.
engine::GameObject& UiChild(engine::World& world, const char* name, engine::GameObject* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
  auto& o = world.CreateGameObject(name, parent, std::make_unique<engine::RectTransform>());
  auto& rt = static_cast<engine::RectTransform&>(o.transform());
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return o;
}

}  // namespace

void ShownAdOverlay::OnUpdate() {
  const ShownAd* ad = AdSimulator::Instance().shownAd();
  // Id 0 stands for no ad. Comparing ids rather than null and non-null also catches one ad
  // replacing another between two frames.
  const std::uint64_t id = ad ? ad->id : 0;
  if (id == shownId_) return;
  shownId_ = id;
  if (cover_) {
    gameObject().world().Destroy(*cover_);
    cover_ = nullptr;
  }
  if (ad) Build();
}

void ShownAdOverlay::Build() {
  const ShownAd& ad = *AdSimulator::Instance().shownAd();
  engine::World& world = gameObject().world();
  // Made without a parent, so it is not part of this object's hierarchy and OnUpdate has to
  // destroy it by name of cover_.
  cover_ = &world.CreateGameObject("Shown Ad", nullptr, std::make_unique<engine::RectTransform>());
  auto& canvas = cover_->AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(kSortingOrder);
  auto& back = UiChild(world, "Cover", cover_, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  back.AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.08f, 0.97f});  // catches every press under it
  auto& title = UiChild(world, "Title", cover_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {700, 60});
  auto& titleText = title.AddComponent<engine::Text>();
  titleText.SetText(std::string("Test Ad - network ") + (ad.network == AdNetwork::A ? "A" : "B"));
  titleText.SetFontSize(36);
  titleText.SetAlignment(engine::TextAnchor::MiddleCenter);
  titleText.SetRaycastTarget(false);
  auto& unit = UiChild(world, "Unit", cover_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {700, 40});
  auto& unitText = unit.AddComponent<engine::Text>();
  unitText.SetText(ad.unit);
  unitText.SetFontSize(20);
  unitText.SetAlignment(engine::TextAnchor::MiddleCenter);
  unitText.SetColor({0.7f, 0.7f, 0.75f, 1});
  unitText.SetRaycastTarget(false);
  auto& close = UiChild(world, "Close", cover_, {1, 1}, {1, 1}, {-50, -50}, {72, 72});
  close.AddComponent<engine::Image>().SetColor({0.85f, 0.85f, 0.9f, 1});
  auto& button = close.AddComponent<engine::Button>();
  button.onClick.AddListener([] { AdSimulator::Instance().CloseShownAd(); });
  auto& x = UiChild(world, "Label", &close, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& xText = x.AddComponent<engine::Text>();
  xText.SetText("X");
  xText.SetFontSize(40);
  xText.SetAlignment(engine::TextAnchor::MiddleCenter);
  xText.SetColor({0.1f, 0.1f, 0.1f, 1});
  // The label fills the button, so it is kept out of hit testing and the press lands on the
  // button's own Image.
  xText.SetRaycastTarget(false);
}

}  // namespace adsdk
