/*
 * Writes the keypad's code into the text on every enable and whenever UpdateUI is called, so both
 * references must be set before either happens.
 */
#include "game/world/valid_code_projector.h"

#include "engine/core/type_builder.h"
#include "game/world/key_pad_controller.h"

namespace vesk {

void ValidCodeProjector::RegisterType() {
  engine::Register<ValidCodeProjector>()
      .Field("textMesh", &ValidCodeProjector::textMesh)
      .Field("keyPadController", &ValidCodeProjector::keyPadController)
      .Method("UpdateUI", &ValidCodeProjector::UpdateUI);
}

void ValidCodeProjector::OnEnable() { UpdateUI(); }

void ValidCodeProjector::UpdateUI() { textMesh->SetText(keyPadController->GetValidCode()); }

}  // namespace vesk
