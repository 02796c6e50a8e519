/*
 * Reports the texts and pictures that are drawn on overlay canvases, by searching the world anew
 * on each call, so nothing is cached between frames. The file-local Read decides whether one text
 * counts as visible and fills in its rectangle and button. Texts applies it to all text components
 * and sorts the result; FindText, FindButton and Shows scan that list, so their first match is the
 * topmost one. TextAt and FindWidget look up objects directly and skip the sort.
 */
#include "bot/screen_reader.h"

#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace bot {
namespace {

// Overlay canvases use pixels as world units, so the corners are the screen rectangle.
ScreenRect RectOf(const engine::RectTransform& r) {
  const auto& c = r.GetWorldCorners();
  ScreenRect out{{c[0].x, c[0].y}, {c[0].x, c[0].y}};
  // Takes the extremes of all corners, so a rotated or mirrored rectangle still gives min <= max,
  // as its bounding box.
  for (const auto& p : c) {
    out.min = glm::min(out.min, glm::vec2(p.x, p.y));
    out.max = glm::max(out.max, glm::vec2(p.x, p.y));
  }
  return out;
}

bool OnOverlayCanvas(const engine::GameObject& o) {
  engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
  while (canvas && !canvas->isRootCanvas()) canvas = canvas->gameObject().parent()->GetComponentInParent<engine::Canvas>();
  // After the climb this is the root canvas, so a nested canvas is judged by the enabled state and
  // render mode of its root.
  return canvas && canvas->isActiveAndEnabled() && canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
}

bool OnScreen(const ScreenRect& r) {
  const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // The comparisons are strict: a rectangle that merely touches a screen edge from outside does
  // not count as on screen.
  return r.max.x > 0.f && r.max.y > 0.f && r.min.x < screen.x && r.min.y < screen.y;
}

std::optional<ScreenText> Read(const engine::Text& t) {
  // Written as a negated test so that a NaN alpha is rejected along with zero and negative ones.
  if (!t.isActiveAndEnabled() || t.text().empty() || !(t.color().a > 0.f)) return std::nullopt;
  const engine::GameObject& o = t.gameObject();
  // The isRect test must come before the cast to RectTransform below.
  if (!o.transform().isRect() || !OnOverlayCanvas(o)) return std::nullopt;
  ScreenText out;
  out.text = t.text();
  out.path = o.path();
  out.rect = RectOf(static_cast<const engine::RectTransform&>(o.transform()));
  if (!OnScreen(out.rect)) return std::nullopt;
  // The button may sit on the text's own object or on an ancestor. Without an enabled one the text
  // is still returned, with the button fields at their defaults.
  if (const engine::Button* b = o.GetComponentInParent<engine::Button>(); b && b->isActiveAndEnabled() &&
                                                                       b->gameObject().transform().isRect()) {
    out.onButton = true;
    out.button = &b->gameObject();
    out.buttonRect = RectOf(static_cast<const engine::RectTransform&>(b->gameObject().transform()));
    out.pressable = b->IsInteractable();
  }
  return out;
}

}  // namespace

std::vector<ScreenText> ScreenReader::Texts() const {
  std::vector<ScreenText> out;
  for (const engine::Text* t : world_->FindObjectsOfType<engine::Text>())
    if (auto s = Read(*t)) out.push_back(std::move(*s));
  // A stable order whatever the search order: top to bottom, then left to right.
  std::stable_sort(out.begin(), out.end(), [](const ScreenText& a, const ScreenText& b) {
    // The origin is bottom-left, so the larger max.y is higher on screen and comes first.
    if (a.rect.max.y != b.rect.max.y) return a.rect.max.y > b.rect.max.y;
    return a.rect.min.x < b.rect.min.x;
  });
  return out;
}

std::optional<ScreenText> ScreenReader::FindText(std::string_view text) const {
  for (ScreenText& s : Texts())
    if (s.text == text) return std::move(s);
  return std::nullopt;
}

std::optional<ScreenText> ScreenReader::FindButton(std::string_view label) const {
  for (ScreenText& s : Texts())
    if (s.onButton && s.text == label) return std::move(s);
  return std::nullopt;
}

std::optional<std::string> ScreenReader::TextAt(std::string_view path) const {
  const engine::GameObject* o = world_->Find(path);
  if (!o) return std::nullopt;
  const engine::Text* t = o->GetComponent<engine::Text>();
  if (!t) return std::nullopt;
  // Goes through the same visibility test as Texts, so an existing but hidden text gives no value.
  if (auto s = Read(*t)) return std::move(s->text);
  return std::nullopt;
}

std::optional<ScreenWidget> ScreenReader::FindWidget(std::string_view name) const {
  // The first match follows the world's search order, not the screen position. Hidden or
  // off-screen objects with the same name are passed over.
  for (const engine::Graphic* g : world_->FindObjectsOfType<engine::Graphic>()) {
    const engine::GameObject& o = g->gameObject();
    if (o.name() != name || !g->isActiveAndEnabled() || !(g->color().a > 0.f) || !o.transform().isRect() ||
        !OnOverlayCanvas(o))
      continue;
    ScreenWidget w{o.path(), RectOf(static_cast<const engine::RectTransform&>(o.transform())), false};
    if (!OnScreen(w.rect)) continue;
    // Only a button on the object itself counts here, unlike for texts, and one that is not
    // interactable leaves isButton false.
    const engine::Button* b = o.GetComponent<engine::Button>();
    w.isButton = b && b->IsInteractable();
    return w;
  }
  return std::nullopt;
}

bool ScreenReader::Shows(std::string_view text) const {
  for (const ScreenText& s : Texts())
    if (s.text.starts_with(text)) return true;
  return false;
}

}  // namespace bot
