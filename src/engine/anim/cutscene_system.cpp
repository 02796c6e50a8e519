/*
 * Players enrol themselves here; each frame the list is purged of gone or disabled ones, and those
 * playing are advanced by scaled or unscaled time.
 */
#include "engine/anim/cutscene_system.h"

#include "engine/anim/cutscene_player.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

CutsceneSystem& CutsceneSystem::For(World& world) {
  if (auto* s = world.GetSystem<CutsceneSystem>()) return *s;
  return world.AddSystem<CutsceneSystem>();
}

void CutsceneSystem::Add(CutscenePlayer& player) {
  Ref<CutscenePlayer> ref(player);
  if (std::find(players_.begin(), players_.end(), ref) == players_.end()) players_.push_back(ref);
}

void CutsceneSystem::Advance(World& world) {
  const Clock& clock = world.clock();
  std::erase_if(players_, [](const Ref<CutscenePlayer>& p) { return !p || !p->isActiveAndEnabled(); });
  // By index, because a cue may enable another player and grow the list; that one is then reached
  // in the same frame.
  for (std::size_t i = 0; i < players_.size(); ++i) {
    CutscenePlayer* p = players_[i].get();
    if (!p || !p->isActiveAndEnabled() || !p->isPlaying()) continue;
    double dt = p->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    try {
      p->Advance(dt);
    } catch (...) {
      // Caught per player, so one failing cutscene does not hold up the rest.
      World::ReportException(*p, "CutscenePlayer");
    }
  }
}

}  // namespace engine
