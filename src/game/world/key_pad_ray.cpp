/*
 * Casts one ray per frame from this object along its forward direction and remembers the keypad it
 * hits. A press of the key opens that keypad's canvas and then disables the player and frees the
 * cursor. DisableUI and EnablePlayer are separate bound methods, so closing the canvas does not by
 * itself give control back.
 */
#include "game/world/key_pad_ray.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/world/canvas_interact.h"
#include "kits/fpkit/interaction_manager.h"

namespace vesk {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
  // An empty reference is skipped, so either crosshair may be left unset.
  if (engine::GameObject* g = o.get()) g->SetActive(active);
}

// The interaction manager on the player controller's object, else the world's one.
fpkit::InteractionManager* ManagerOf(const engine::Ref<fpkit::FirstPersonController>& controller) {
  // A controller whose object has no interaction manager falls through to the shared instance, as
  // does an empty reference.
  if (auto* c = controller.get())
    if (auto* m = c->GetComponent<fpkit::InteractionManager>()) return m;
  return fpkit::InteractionManager::Instance();
}

}  // namespace

void KeyPadRay::RegisterType() {
  engine::Register<KeyPadRay>()
      .Field("crosshairN", &KeyPadRay::crosshairN)
      .Field("crosshairH", &KeyPadRay::crosshairH)
      .Field("FPSController", &KeyPadRay::FPSController)
      .Field("layerMaskInteract", &KeyPadRay::layerMaskInteract)
      .Field("rayLength", &KeyPadRay::rayLength)
      .Field("rayCastedObj", &KeyPadRay::rayCastedObj)
      .Method("DisableUI", &KeyPadRay::DisableUI)
      .Method("DisablePlayer", &KeyPadRay::DisablePlayer)
      .Method("EnablePlayer", &KeyPadRay::EnablePlayer);
}

void KeyPadRay::OnUpdate() {
  const engine::Transform& t = transform();
  // The default mask of -1 has every bit set, so it excludes no layer.
  const auto hit = engine::Physics::Raycast(t.position(), t.forward(), static_cast<float>(rayLength), layerMaskInteract);
  if (!hit) {
    SetActive(crosshairN, true);
    SetActive(crosshairH, false);
    return;
  }
  engine::GameObject& object = hit->collider->gameObject();
  if (!object.CompareTag(kKeyPadTag)) return;
  // Kept after the ray moves away, because DisableUI closes the canvas of the keypad hit last.
  rayCastedObj = &object;
  SetActive(crosshairN, false);
  SetActive(crosshairH, true);
  if (engine::Input::GetKeyDown(engine::Key::E)) {
    engine::Ref<CanvasInteract>(object.GetComponent<CanvasInteract>())->CanvasOn();
    DisablePlayer();
  }
}

void KeyPadRay::DisablePlayer() {
  if (auto* m = ManagerOf(FPSController)) m->DisablePlayer();
  // Freed and shown even when no manager was found, so the pointer can reach the canvas.
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  engine::Cursor::SetVisible(true);
}

void KeyPadRay::EnablePlayer() {
  if (auto* m = ManagerOf(FPSController)) m->EnablePlayer();
}

// Needs rayCastedObj to be set, which OnUpdate does at the first hit on a tagged object.
void KeyPadRay::DisableUI() {
  engine::Ref<CanvasInteract>(rayCastedObj->GetComponent<CanvasInteract>())->CanvasOff();
}

}  // namespace vesk
