/*
 * Tracks enabled canvases and layout groups and runs the layout part of each frame. Layout places
 * the canvases, marks groups whose children changed, then calls RunLayoutPass to work off the
 * queue. Components register themselves and queue their groups; Install picks up those that
 * existed before the system. Lists hold Refs, which are tested before use because an object may
 * have gone in the meantime.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"

#include <algorithm>

namespace engine {
namespace {

// Number of ancestors: 0 for a root, 2 for a grandchild.
int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

UiSystem& UiSystem::Install(World& world) {
  InputSystem::Of(world);
  if (!world.GetSystem<EventSystem>()) world.AddSystem<EventSystem>(world);
  // A repeated call returns the existing system without scanning the world again; a missing event
  // system has been added by then.
  if (UiSystem* ui = world.GetSystem<UiSystem>()) return *ui;
  UiSystem& ui = world.AddSystem<UiSystem>();
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled()) ui.AddCanvas(*c);
  for (LayoutGroup* g : world.FindObjectsOfType<LayoutGroup>())
    if (g->isActiveAndEnabled()) {
      ui.AddLayout(*g);
      // The new system's queue starts empty, so the flag is made to match before SetDirty marks
      // the group.
      g->queued_ = false;
      g->SetDirty();
    }
  return ui;
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas twice is harmless: the second call leaves the list and its sorted state alone.
  for (const auto& r : canvasRefs_)
    if (r.get() == &canvas) return;
  canvasRefs_.emplace_back(canvas);
  sorted_ = false;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Sweeps out dead references along with the given canvas.
  std::erase_if(canvasRefs_, [&](const Ref<Canvas>& r) { return r.get() == &canvas || !r; });
  sorted_ = false;
}

const std::vector<Canvas*>& UiSystem::canvases() {
  if (!sorted_) {
    // Dead references must go before the sort, whose comparison dereferences both sides.
    std::erase_if(canvasRefs_, [](const Ref<Canvas>& r) { return !r; });
    std::stable_sort(canvasRefs_.begin(), canvasRefs_.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortingOrder() < b->sortingOrder(); });
    canvases_.clear();
    // The same vector is refilled on each rebuild, so a reference held by a caller sees its
    // contents change.
    for (const auto& r : canvasRefs_) canvases_.push_back(r.get());
    sorted_ = true;
  }
  return canvases_;
}

void UiSystem::AddLayout(LayoutGroup& layout) {
  for (const auto& r : layouts_)
    if (r.get() == &layout) return;
  layouts_.emplace_back(layout);
}

void UiSystem::RemoveLayout(LayoutGroup& layout) {
  std::erase_if(layouts_, [&](const Ref<LayoutGroup>& r) { return r.get() == &layout || !r; });
}

void UiSystem::QueueLayout(LayoutGroup& layout) { queued_.emplace_back(layout); }

void UiSystem::Layout(World&) {
  // Canvases come first so that groups are laid out against up-to-date canvas rectangles.
  for (Canvas* c : canvases()) c->UpdatePlacement();
  // Groups already dirty are skipped, which saves comparing their children.
  for (const auto& r : layouts_)
    if (LayoutGroup* g = r.get(); g && !g->dirty_ && g->isActiveAndEnabled() && g->ChildrenChanged()) g->SetDirty();
  RunLayoutPass();
  // Drawing lists rebuild only when a graphic, a parent or the world's hierarchy order changed.
}

void UiSystem::RunLayoutPass() {
  // Each round takes the whole queue as its batch; whatever is queued while it runs forms the next
  // round.
  for (int round = 0; round < kMaxLayoutRounds && !queued_.empty(); ++round) {
    batch_.clear();
    for (const auto& r : queued_)
      if (LayoutGroup* g = r.get()) {
        // Cleared for inactive groups too, as they leave the queue here without being laid out.
        g->queued_ = false;
        if (g->isActiveAndEnabled()) batch_.push_back(g);
      }
    queued_.clear();
    // Deepest groups come first, with ties in queue order. Depths 1, 3, 2 become 3, 2, 1, and
    // walking the batch backwards then gives parents first.
    std::stable_sort(batch_.begin(), batch_.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
      return Depth(a->gameObject()) > Depth(b->gameObject());
    });
    // Sizes are gathered children first; placement goes parents first.
    auto each = [this](bool childrenFirst, auto&& call, const char* name) {
      auto run = [&](LayoutGroup* g) {
        // A group that throws is reported with the step's name, and the other groups still get
        // their turn.
        try {
          call(*g);
        } catch (...) {
          World::ReportException(*g, name);
        }
      };
      if (childrenFirst) std::for_each(batch_.begin(), batch_.end(), run);
      else std::for_each(batch_.rbegin(), batch_.rend(), run);
    };
    // Each step covers the whole batch before the next begins, so both axes are measured before
    // placement starts.
    each(true, [](LayoutGroup& g) { g.CalculateLayoutInputHorizontal(); }, "CalculateLayoutInputHorizontal");
    each(true, [](LayoutGroup& g) { g.CalculateLayoutInputVertical(); }, "CalculateLayoutInputVertical");
    each(false, [](LayoutGroup& g) { g.SetLayoutHorizontal(); }, "SetLayoutHorizontal");
    each(false, [](LayoutGroup& g) { g.SetLayoutVertical(); }, "SetLayoutVertical");
    // Drops queue entries for all groups of this batch, whoever added them, so the next round
    // holds only groups that were not in it.
    for (LayoutGroup* g : batch_) {
      g->dirty_ = false;
      // A change this layout made to its own rectangle is already applied.
      std::erase_if(queued_, [g](const Ref<LayoutGroup>& r) { return r.get() == g; });
      g->queued_ = false;
    }
  }
  if (!queued_.empty())
    Log::Warning("UI layout still changing after {} rounds; the rest waits for the next frame", kMaxLayoutRounds);
}

}  // namespace engine
