/*
 * Turns the frame's pointer events into press, drag and click calls on widgets, then passes typing
 * to the selected input field. Down stores a record with the press and drag handlers found above
 * the hit graphic; Move and Up look it up by pointer id and ignore pointers without one. Callbacks
 * may disable widgets or change the pointer list, so Move and Up work on a copy of the record, and
 * handlers are checked again before each call.
 */
#include "engine/ui/event_system.h"

#include "engine/core/world.h"
#include "engine/input/cursor.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {

// The handler side of a component, without a dynamic_cast per component and event (those were
// a third of a press): the cross-cast's offset is fixed for each dynamic type, so it is found once
// per type and kept.
PointerHandler* HandlerSide(Component* c) {
  struct Known {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool handler;
  };
  static std::vector<Known> known;
  const std::type_info* type = &typeid(*c);
  for (const Known& k : known)
    if (k.type == type)
      return k.handler ? reinterpret_cast<PointerHandler*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
  PointerHandler* h = dynamic_cast<PointerHandler*>(c);
  // Types that are not handlers are recorded too, so their failing cast also runs once per type;
  // their zero offset is not used.
  known.push_back({type, h ? reinterpret_cast<char*>(h) - reinterpret_cast<char*>(c) : 0, h != nullptr});
  return h;
}

// Filters out null, destroyed and disabled components before HandlerSide, whose typeid needs a
// live object.
PointerHandler* AsHandler(Component* c) {
  return c && !c->isDestroyed() && c->isActiveAndEnabled() ? HandlerSide(c) : nullptr;
}

// The check happens right before the call, so a component disabled by an earlier callback is
// skipped. An exception goes to World::ReportException with the component and the callback's name.
template <typename F>
void Call(Component* c, const char* name, F&& f) {
  PointerHandler* h = AsHandler(c);
  if (!h) return;
  try {
    f(*h);
  } catch (...) {
    World::ReportException(*c, name);
  }
}

}  // namespace

EventSystem* EventSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<EventSystem>() : nullptr;
}

// Kept once found: systems live as long as their world, and a search per pointer event is what a
// frame's first dispatch used to spend most of its time on.
UiSystem* EventSystem::Ui() const {
  // A missing system is not remembered, so the search repeats until one is found.
  if (!ui_) ui_ = world_->GetSystem<UiSystem>();
  return ui_;
}

InputSystem* EventSystem::Inputs() const {
  if (!input_) input_ = world_->GetSystem<InputSystem>();
  return input_;
}

Graphic* EventSystem::RaycastTopmost(glm::vec2 p) const {
  UiSystem* ui = Ui();
  return ui ? GraphicRaycaster::Topmost(ui->canvases(), p) : nullptr;
}

EventSystem::Handlers EventSystem::HandlersAt(glm::vec2 p) const {
  Handlers h;
  Graphic* g = RaycastTopmost(p);
  if (!g) return h;
  // Press and drag are searched independently, nearest object first: a press-only widget inside a
  // drag-only panel yields the widget for press and the panel for drag. acceptsPointer is not
  // asked here, so a widget that is not interactable still shields the press handlers above it.
  for (GameObject* o = &g->gameObject(); o && !(h.press && h.drag); o = o->parent()) {
    for (const auto& c : o->components()) {
      PointerHandler* ph = AsHandler(c.get());
      if (!ph) continue;
      if (!h.press && ph->handlesPress()) h.press = c.get();
      if (!h.drag && ph->handlesDrag()) h.drag = c.get();
    }
  }
  return h;
}

Component* EventSystem::PressHandlerAt(glm::vec2 p) const { return HandlersAt(p).press; }

// A press over nothing also leaves a record, with both handlers empty, so a known id alone does
// not mean captured.
bool EventSystem::IsPointerCaptured(int pointerId) const {
  for (const Pointer& ptr : pointers_)
    if (ptr.id == pointerId) return ptr.press || ptr.drag;
  return false;
}

EventSystem::Pointer* EventSystem::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // The selection switches before the callbacks, so selected() already returns the new object
  // inside OnDeselect, and selecting the same object again from there returns at once.
  selected_ = object;
  if (old)
    for (Selectable* s : old->GetComponents<Selectable>()) try {
        s->OnDeselect();
      } catch (...) {
        World::ReportException(*s, "OnDeselect");
      }
  if (object)
    for (Selectable* s : object->GetComponents<Selectable>()) try {
        s->OnSelect();
      } catch (...) {
        World::ReportException(*s, "OnSelect");
      }
}

void EventSystem::Dispatch(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down: Down(e); break;
    case PointerPhase::Move: Move(e); break;
    case PointerPhase::Up: Up(e, false); break;
    case PointerPhase::Cancel: Up(e, true); break;
  }
}

void EventSystem::Down(const PointerEvent& e) {
  if (Find(e.pointerId)) Up(e, true);  // a lost release: end the old press first
  Pointer ptr;
  ptr.id = e.pointerId;
  ptr.pressPosition = ptr.lastPosition = e.position;
  const Handlers h = HandlersAt(e.position);
  PointerHandler* press = AsHandler(h.press);
  const bool pressAccepts = press && press->acceptsPointer();

  // The selection follows presses; pressing anything else clears it.
  GameObject* pick = pressAccepts && h.press->GetType().IsA(Selectable::StaticType()) ? &h.press->gameObject() : nullptr;
  // This runs before OnPointerDown, so a widget is already selected when it receives the press.
  SetSelected(pick);

  if (pressAccepts) {
    ptr.press = h.press;
    ptr.eligibleForClick = true;
  }
  if (PointerHandler* drag = AsHandler(h.drag); drag && drag->acceptsPointer()) ptr.drag = h.drag;
  // Stored before OnPointerDown, so that callback already sees the pointer as captured.
  pointers_.push_back(ptr);
  if (pressAccepts) {
    const PointerEventData data{e.pointerId, e.position, e.position, {0.f, 0.f}};
    Call(h.press, "OnPointerDown", [&](PointerHandler& x) { x.OnPointerDown(data); });
  }
}

void EventSystem::Move(const PointerEvent& e) {
  Pointer* found = Find(e.pointerId);
  if (!found) return;  // not pressed over the UI: hover is not tracked
  Pointer ptr = *found;  // callbacks may add or end pointers
  const PointerEventData data{e.pointerId, e.position, ptr.pressPosition, e.position - ptr.lastPosition};
  ptr.lastPosition = e.position;
  PointerHandler* dragHandler = ptr.dragging ? nullptr : AsHandler(ptr.drag.get());
  // Distance is measured from the press position, so slow movement adds up over events. With the
  // default threshold of 10, a press at (100, 100) starts a drag at (106, 108), exactly 10 away,
  // but not at (105, 105).
  if (dragHandler && (!dragHandler->usesDragThreshold() ||
                      glm::distance(e.position, ptr.pressPosition) >= dragThreshold_)) {
    if (dragHandler->acceptsPointer()) {
      ptr.dragging = true;
      // A component that handles both keeps its press and can still be clicked on release.
      if (ptr.press.get() != ptr.drag.get()) {
        // The drag takes the pointer from a different press handler: no click.
        Component* press = ptr.press.get();
        ptr.press.reset();
        ptr.eligibleForClick = false;
        Call(press, "OnPointerUp", [&](PointerHandler& x) { x.OnPointerUp(data); });
      }
      Call(ptr.drag.get(), "OnBeginDrag", [&](PointerHandler& x) { x.OnBeginDrag(data); });
    }
  }
  // Looked up again because the callbacks may have removed the record or moved it in memory; an
  // ended pointer is not brought back.
  if (Pointer* again = Find(e.pointerId)) *again = ptr;
  // The event that starts a drag also delivers OnDrag, right after OnBeginDrag and with the same
  // data.
  if (ptr.dragging)
    if (PointerHandler* drag = AsHandler(ptr.drag.get()); drag && drag->acceptsPointer())
      Call(ptr.drag.get(), "OnDrag", [&](PointerHandler& x) { x.OnDrag(data); });
}

void EventSystem::Up(const PointerEvent& e, bool canceled) {
  Pointer* found = Find(e.pointerId);
  if (!found) return;
  const Pointer ptr = *found;
  // Removed before any callback, so a nested event for this id cannot end the same press twice.
  std::erase_if(pointers_, [&](const Pointer& p) { return p.id == e.pointerId; });
  // A cancel reports the last known position with no movement.
  const PointerEventData data{e.pointerId, canceled ? ptr.lastPosition : e.position, ptr.pressPosition,
                              canceled ? glm::vec2(0.f) : e.position - ptr.lastPosition};
  if (Component* press = ptr.press.get()) {
    Call(press, "OnPointerUp", [&](PointerHandler& x) { x.OnPointerUp(data); });
    // The hit test runs after OnPointerUp, so a widget that this callback hides or makes
    // non-interactable gets no click.
    if (!canceled && ptr.eligibleForClick && HandlersAt(e.position).press == press)
      if (PointerHandler* h = AsHandler(press); h && h->acceptsPointer())
        Call(press, "OnPointerClick", [&](PointerHandler& x) { x.OnPointerClick(data); });
  }
  // Sent on cancel as well, so a widget can leave its drag state.
  if (ptr.dragging) Call(ptr.drag.get(), "OnEndDrag", [&](PointerHandler& x) { x.OnEndDrag(data); });
}

void EventSystem::ProcessKeyboard(World& world) {
  GameObject* sel = selected_.get();
  if (!sel) return;
  InputField* field = sel->GetComponent<InputField>();
  InputSystem* input = &world == world_ ? Inputs() : world.GetSystem<InputSystem>();
  if (!field || !input || !field->isActiveAndEnabled()) return;
  try {
    field->ProcessKeyboard(input->state());
  } catch (...) {
    World::ReportException(*field, "ProcessKeyboard");
  }
}

void EventSystem::Input(World& world) {
  // The cached system belongs to world_; another world has to be searched.
  InputSystem* input = &world == world_ ? Inputs() : world.GetSystem<InputSystem>();
  if (!input) return;
  const bool mouseLocked = Cursor::lockState() == CursorLockMode::Locked;
  for (const PointerEvent& e : input->state().pointerEvents()) {
    // Only the mouse is held back by the lock; fingers still reach the UI.
    if (e.pointerId == kMousePointerId && mouseLocked) {
      // A locked cursor does not point at the UI; end any press it had.
      if (Find(kMousePointerId)) Up({kMousePointerId, PointerPhase::Cancel, e.position}, true);
      continue;
    }
    Dispatch(e);
  }
  // Keyboard comes after the pointers, so a field selected by a press this frame also receives
  // this frame's typing.
  ProcessKeyboard(world);
}

}  // namespace engine
