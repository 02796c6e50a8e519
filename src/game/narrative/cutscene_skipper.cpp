/*
 * Looks the cutscene player up on its own object at every call instead of keeping a reference,
 * then sets its time.
 */
#include "game/narrative/cutscene_skipper.h"

#include "engine/anim/cutscene_player.h"
#include "engine/core/type_builder.h"

namespace vesk {

void CutsceneSkipper::RegisterType() { engine::Register<CutsceneSkipper>().Method("Skip", &CutsceneSkipper::Skip); }

void CutsceneSkipper::Skip(float SkipTime) {
  engine::Ref<engine::CutscenePlayer>(GetComponent<engine::CutscenePlayer>())->SetTime(static_cast<double>(SkipTime));
}

}  // namespace vesk
