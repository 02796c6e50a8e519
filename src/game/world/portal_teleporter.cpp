/*
 * Moves a player-tagged collider that enters the volume to portalPos, with hasTriggered as the
 * latch that blocks further entries. With triggerOnce the entry also swaps the two objects and the
 * latch stays set; otherwise an exit clears it.
 */
#include "game/world/portal_teleporter.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace vesk {

void PortalTeleporter::RegisterType() {
  engine::Register<PortalTeleporter>()
      .Field("objectToDisable", &PortalTeleporter::objectToDisable)
      .Field("objectToEnable", &PortalTeleporter::objectToEnable)
      .Field("portalPos", &PortalTeleporter::portalPos)
      .Field("triggerOnce", &PortalTeleporter::triggerOnce)
      .Field("hasTriggered", &PortalTeleporter::hasTriggered);
}

void PortalTeleporter::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || hasTriggered) return;
  hasTriggered = true;
  engine::Rigidbody* body = other.attachedRigidbody();
  // The collider may sit on a child of the body, so the body's object is moved to take the whole
  // player along.
  engine::GameObject& moved = body ? body->gameObject() : other.gameObject();
  moved.transform().SetPosition(portalPos->position());
  if (triggerOnce) SwapObjects();
}

void PortalTeleporter::OnTriggerExit(engine::Collider&) {
  if (!triggerOnce) hasTriggered = false;
}

void PortalTeleporter::SwapObjects() {
  objectToEnable->SetActive(true);
  objectToDisable->SetActive(false);
}

fpkit::SaveRecord PortalTeleporter::CaptureState() const { return {name(), 0, 0.f, hasTriggered}; }

void PortalTeleporter::RestoreState(const fpkit::SaveRecord& record) {
  hasTriggered = record.boolValue;
  // The record holds the latch but not the objects' active states, so the swap is repeated here.
  if (hasTriggered) SwapObjects();
}

}  // namespace vesk
