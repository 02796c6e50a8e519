/*
 * Fits a root overlay canvas to the screen and keeps flat pre-order lists of the graphics and
 * raycast targets in a canvas's tree. The setters that affect size store a value and mark the
 * placement stale; UpdatePlacement later recomputes the rectangle from it. The list accessors
 * rebuild lazily, when this canvas's flag, the structure counter shared by all canvases or the
 * world's hierarchy version shows a change.
 */
#include "engine/ui/canvas.h"

#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Camera* Canvas::eventCamera() const {
  // An assigned camera that is disabled or on an inactive object counts as absent.
  if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
  return Camera::Main(world());
}

void Canvas::SetRenderMode(RenderMode m) {
  renderMode_ = m;
  placementStale_ = true;
}
void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  // OnDisable takes the canvas out of the UI system, so a disabled one has no place in the order
  // to update.
  if (isActiveAndEnabled())
    if (auto* ui = world().GetSystem<UiSystem>()) ui->CanvasOrderChanged();
}
void Canvas::SetScaleMode(CanvasScaleMode m) {
  scaleMode_ = m;
  placementStale_ = true;
}
void Canvas::SetScaleFactor(float f) {
  // The negated comparison also catches NaN. UpdatePlacement divides the screen size by this
  // factor, so a refused value leaves the old one in use.
  if (!(f > 0.f) || !std::isfinite(f)) {
    Log::Error("{}: Canvas scale factor {} must be positive", path(), f);
    return;
  }
  scaleFactor_ = f;
  placementStale_ = true;
}
void Canvas::SetReferenceResolution(glm::vec2 pixels) {
  if (!(pixels.x > 0.f) || !(pixels.y > 0.f)) {
    Log::Error("{}: Canvas reference resolution {}x{} must be positive", path(), pixels.x, pixels.y);
    return;
  }
  referenceResolution_ = pixels;
  placementStale_ = true;
}
void Canvas::SetMatchWidthOrHeight(float match) {
  // std::clamp passes NaN through, because its comparisons are all false, so NaN becomes 0 first.
  match_ = std::isnan(match) ? 0.f : std::clamp(match, 0.f, 1.f);
  placementStale_ = true;
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // Zero sizes would send the logarithms to infinity or divide by zero.
  if (!(screen.x > 0.f && screen.y > 0.f && reference.x > 0.f && reference.y > 0.f)) return 1.f;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float t = std::clamp(match, 0.f, 1.f);
  // For a 1600x600 screen against 800x600 the logs are 1 and 0: match 0 gives 2, match 1 gives 1,
  // and match 0.5 gives 2^0.5, about 1.41, the geometric mean of the two ratios.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

bool Canvas::isRootCanvas() const {
  // The search starts at the parent because GetComponentInParent also looks at the object it is
  // called on and would find this canvas.
  const GameObject* p = gameObject().parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::UpdatePlacement() {
  // Returning here leaves the stale flag set, so a canvas that later becomes a root overlay is
  // still fitted.
  if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const glm::vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.f);
  // The screen's pose in world space whatever is above it: a panel may hang under a moved,
  // turned or scaled object of the world (a keypad's panel under the keypad).
  const auto placed = [&] {
    // The absolute value is needed because q and -q are the same rotation; 0.99999 tolerates about
    // half a degree of turn.
    return glm::distance(rt->position(), centre) < 0.01f && std::abs(rt->rotation().w) > 0.99999f &&
           std::abs(rt->lossyScale().x - applied_) < 1e-4f * applied_;
  };
  // The pose is compared only under a parent, whose movement shifts the canvas without marking it
  // stale. A canvas with no parent is refitted only when stale or when the screen size changes.
  if (!placementStale_ && screen == placedScreen_ && (!rt->parent() || placed())) return;
  applied_ = scaleMode_ == CanvasScaleMode::ScaleWithScreenSize ? ScaleFor(screen, referenceResolution_, match_)
                                                                 : scaleFactor_;
  rt->SetAnchorMin({0.f, 0.f});
  rt->SetAnchorMax({0.f, 0.f});
  rt->SetPivot({0.5f, 0.5f});
  // A 1920x1080 screen with factor 2 gives a 960x540 rectangle, which the scale of 2 below brings
  // back to 1920x1080 world units.
  rt->SetSizeDelta(screen / applied_);
  rt->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  glm::vec3 above = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1.f);
  for (int i = 0; i < 3; ++i)
    if (std::abs(above[i]) < 1e-6f) above[i] = 1.f;  // a flattened parent: nothing to undo
  // Dividing by the parent's scale makes the world scale equal the factor: under a parent scaled
  // 0.5, factor 2 needs a local scale of 4.
  rt->SetLocalScale(glm::vec3(applied_) / above);
  rt->SetPosition(centre);
  placedScreen_ = screen;
  placementStale_ = false;
}

namespace {
// One graphic per object (the first enabled one, as RectTransform keeps it), in pre-order.
void Collect(const GameObject& o, std::vector<Graphic*>& out) {
  if (!o.activeInHierarchy()) return;
  const Transform& t = o.transform();
  if (RectTransform::Is(t))
    if (Graphic* g = static_cast<const RectTransform&>(t).graphic()) out.push_back(g);
  for (const auto& child : o.children()) Collect(*child, out);
}

// Every rectangle of the tree, active or not, in pre-order.
void CollectRects(const GameObject& o, std::vector<const RectTransform*>& out) {
  const Transform& t = o.transform();
  if (RectTransform::Is(t)) out.push_back(static_cast<const RectTransform*>(&t));
  for (const auto& child : o.children()) CollectRects(*child, out);
}
}  // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(gameObject(), out); }

void Canvas::Rebuild() const {
  const std::uint64_t hierarchy = world().hierarchyVersion();
  // The structure counter is static, so enabling a graphic in one canvas makes the lists of the
  // others stale too.
  if (graphicsValid_ && graphicsVersion_ == structureVersion_ && hierarchySeen_ == hierarchy) return;
  // The tree's rectangles are walked again only when the hierarchy changed; a graphic enabled or
  // disabled anywhere (the common change) only re-reads them. A rectangle keeps its graphic only
  // while that graphic is enabled on an active object, so inactive parts add nothing.
  if (!rectsValid_ || rectsSeen_ != hierarchy) {
    rects_.clear();
    CollectRects(gameObject(), rects_);
    rectsSeen_ = hierarchy;
    rectsValid_ = true;
  }
  graphics_.clear();
  targets_.clear();
  targetRects_.clear();
  if (gameObject().activeInHierarchy())
    for (const RectTransform* rt : rects_)
      if (Graphic* g = rt->graphic()) {
        graphics_.push_back(g);
        // Both target lists grow together, so index i names the same graphic in each; the hit test
        // relies on that.
        if (rt->graphicIsTarget()) {
          targets_.push_back(g);
          targetRects_.push_back(rt);
        }
      }
  graphicsVersion_ = structureVersion_;
  hierarchySeen_ = hierarchy;
  graphicsValid_ = true;
}

// The reference stays valid with the canvas, but a later rebuild clears and refills the vector, so
// do not keep iterators across changes.
const std::vector<Graphic*>& Canvas::graphics() const {
  Rebuild();
  return graphics_;
}

const std::vector<Graphic*>& Canvas::raycastTargets() const {
  Rebuild();
  return targets_;
}

const std::vector<const RectTransform*>& Canvas::raycastTargetRects() const {
  Rebuild();
  return targetRects_;
}

void Canvas::OnEnable() {
  // The screen or the objects above may have changed while disabled, so the fit is forced, and it
  // runs before the UI system learns of the canvas.
  placementStale_ = true;
  graphicsValid_ = false;
  UpdatePlacement();
  if (auto* ui = world().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void RegisterRenderMode() {
  RegisterEnum<RenderMode>("RenderMode",
                           {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
}

void RegisterCanvasScaleMode() {
  RegisterEnum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                    {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
}

void Canvas::RegisterType() {
  // Properties go through their setters, so a loaded scale factor or resolution meets the same
  // checks as one set from code.
  Register<Canvas>()
      .Field("renderMode", &Canvas::renderMode_)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Field("scaleMode", &Canvas::scaleMode_)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
      .Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution)
      .Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight)
      .Field("worldCamera", &Canvas::worldCamera);
}

}  // namespace engine
