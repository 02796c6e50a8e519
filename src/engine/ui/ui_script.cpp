/*
 * Turns an object path into scripted touches. Check resolves the path, brings layout up to date,
 * finds the object's centre on screen and asks the event system what a touch there would hit.
 * Click and Drag both start with Check and queue input only when it succeeds, using the point it
 * found. Failures come back as a ClickResult with a reason and a message.
 */
#include "engine/ui/ui_script.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Path lookup that also sees inactive objects, so that "inactive" and "missing" differ.
GameObject* FindByPath(const World& world, std::string_view path) {
  // Only paths with a leading slash are walked by hand; the rest follow the rules of World::Find.
  if (path.empty() || path.front() != '/') return world.Find(path);
  path.remove_prefix(1);
  const std::size_t cut = path.find('/');
  const std::string_view rootName = path.substr(0, cut);
  GameObject* at = nullptr;
  // The first live root with the name wins, in scene order. If two roots share a name, children of
  // the second are not searched.
  for (const auto& scene : world.scenes()) {
    for (const auto& root : scene->roots())
      if (!root->isDestroyed() && root->name() == rootName) {
        at = root.get();
        break;
      }
    if (at) break;
  }
  // For "/Canvas/Panel/Button" the root name is "Canvas" and rest is "Panel/Button". A trailing
  // slash leaves rest empty and so has no effect.
  std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  // Takes one segment per pass; a missing child makes `at` null, which ends the loop and is
  // returned as not found.
  while (at && !rest.empty()) {
    const std::size_t next = rest.find('/');
    at = at->FindChild(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  return at;
}

ClickResult Fail(ClickFailure f, std::string message, glm::vec2 point = {}) { return {f, std::move(message), point}; }

}  // namespace

UiScript::UiScript(World& world) : world_(&world), input_(world) {}

ClickResult UiScript::Check(std::string_view path) const {
  GameObject* target = FindByPath(*world_, path);
  if (!target) return Fail(ClickFailure::Missing, fmt::format("click {}: no such object", path));
  if (!target->activeInHierarchy()) return Fail(ClickFailure::Inactive, fmt::format("click {}: object is inactive", path));
  const Transform& t = target->transform();
  // Climbs from the nearest canvas to the root canvas, because the render mode, the camera and the
  // enabled state are read from the root.
  Canvas* canvas = target->GetComponentInParent<Canvas>();
  while (canvas && !canvas->isRootCanvas()) canvas = canvas->gameObject().parent()->GetComponentInParent<Canvas>();
  if (!t.GetType().IsA(RectTransform::StaticType()) || !canvas || !canvas->isActiveAndEnabled())
    return Fail(ClickFailure::NotOnScreen, fmt::format("click {}: not a UI object on a canvas (screen-space, or world-space through a camera)", path));
  const Camera* camera = canvas->renderMode() == RenderMode::WorldSpace ? canvas->eventCamera() : nullptr;
  if (canvas->renderMode() == RenderMode::WorldSpace && !camera)
    return Fail(ClickFailure::NotOnScreen, fmt::format("click {}: its world-space canvas has no camera", path));
  EventSystem* events = world_->GetSystem<EventSystem>();
  UiSystem* ui = world_->GetSystem<UiSystem>();
  if (!events || !ui) return Fail(ClickFailure::NoEventSystem, fmt::format("click {}: the world has no event system", path));

  // Has to come before the rectangle is read, or the centre could be out of date. It also means
  // that this const method can change the world's layout.
  ui->RunLayoutPass();  // positions as the next frame will see them
  // The cast relies on the RectTransform type check above.
  const auto& rect = static_cast<const RectTransform&>(t);
  glm::vec2 centre = rect.screenCenter();
  if (camera) {
    // In world space the centre is the midpoint of two opposite corners, projected through the
    // canvas's camera. It replaces the rectangle's own screen centre.
    const auto& c = rect.GetWorldCorners();
    const glm::vec3 onScreen = camera->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    // A point behind the camera still projects to some x and y, so depth has to be tested before
    // they are used.
    if (onScreen.z <= 0.f)
      return Fail(ClickFailure::NotOnScreen, fmt::format("click {}: behind the camera", path));
    centre = {onScreen.x, onScreen.y};
  }
  Graphic* hit = events->RaycastTopmost(centre);
  if (!hit)
    return Fail(ClickFailure::NotHit,
                fmt::format("click {}: nothing to hit at its centre ({}, {})", path, centre.x, centre.y), centre);
  // A hit on a descendant counts as the object's own, so a label on top of a button does not make
  // the button covered.
  if (!hit->gameObject().IsChildOf(*target))
    return Fail(ClickFailure::Covered,
                fmt::format("click {}: covered by {} at ({}, {})", path, hit->gameObject().path(), centre.x, centre.y),
                centre);
  // The component that takes the press may sit on another object than the target, so the message
  // names that one. With no press handler, or one that is not a PointerHandler, the check passes.
  if (Component* press = events->PressHandlerAt(centre))
    if (auto* h = dynamic_cast<PointerHandler*>(press); h && !h->acceptsPointer())
      return Fail(ClickFailure::NotInteractable,
                  fmt::format("click {}: {} is not interactable", path, press->gameObject().path()), centre);
  return {ClickFailure::None, {}, centre};
}

ClickResult UiScript::Click(std::string_view path) {
  ClickResult r = Check(path);
  // On failure the result is returned untouched and no input is queued.
  if (r) input_.Tap(r.point);
  return r;
}

ClickResult UiScript::Drag(std::string_view path, glm::vec2 to, int steps) {
  ClickResult r = Check(path);
  if (!r) return r;
  // Zero or negative counts become 1, so at least one move is queued between press and release.
  steps = std::max(1, steps);
  input_.TouchDown(kFingerId, r.point);
  for (int i = 1; i <= steps; ++i) {
    // t runs from 1/steps to 1, so the last move lands on the target: from x = 100 to 200 in 4
    // steps the moves are at 125, 150, 175 and 200.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input_.TouchMove(kFingerId, r.point + (to - r.point) * t);
  }
  input_.TouchUp(kFingerId, to);
  // The returned point is where the drag began, not where it ended.
  return r;
}

}  // namespace engine
