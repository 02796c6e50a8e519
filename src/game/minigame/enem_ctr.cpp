#include "game/minigame/enem_ctr.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/audio/sound_manager.h"
#include "game/minigame/player_controller.h"
#include "game/minigame/ui_manager.h"

namespace vesk {

void enemCtr::OnStart() {
  pc = world().FindObjectOfType<PlayerController>();
  ui_ = world().FindObjectOfType<UiManager>();
}

UiManager& enemCtr::Ui() {
  if (!ui_) ui_ = world().FindObjectOfType<UiManager>();
  return *ui_;
}

float enemCtr::Yaw() const { return transform().eulerAngles().y; }

void enemCtr::SetYaw(float degrees) { transform().SetEulerAngles({0.f, degrees, 0.f}); }

void enemCtr::OnUpdate() {
  if (!pc->GmRun) return;
  const float dt = engine::Time::deltaTime();
  if (!firsttime) {
    Ui().green->SetActive(true);
    Ui().red->SetActive(false);
    if (i <= kMaxCycle - 1) ++i;
    firsttime = true;
    SoundManager::instance->sPlay("enem", a);
    if (a < kMaxPitch) a = static_cast<float>(i) * 0.2f + 1.f;
  }
  if (mytimer > 0 && !endcount) mytimer -= dt;
  const float turn = dt * (static_cast<float>(i) * kDegreesPerCycle);
  if (mytimer <= 0 && !startturn) {
    endcount = true;
    const float yaw = Yaw();
    // From exactly 0 the yaw wraps to just under 360 and keeps falling.
    if (yaw > kFacingYaw || yaw == 0.f) SetYaw(yaw - turn);
    if (!animcor) StartRoutine(singagain());
  }
  if (startturn && Yaw() < kAwayYaw) {
    // A long frame could carry the yaw past 360 and back to a few degrees, where the doll would
    // miss its arrival and spin a whole extra turn; it ends at the yaw it turns towards instead.
    const float next = Yaw() + turn;
    SetYaw(next >= 360.f ? kAwayYaw : next);
  }
  if (startturn && Yaw() >= kArrivedYaw) {
    firsttime = false;
    endcount = false;
    startturn = false;
    animcor = false;
    mytimer = kSongLength / a;
    Ui().green->SetActive(true);
  }
}

engine::Routine enemCtr::singagain() {
  animcor = true;
  Ui().green->SetActive(false);
  Ui().red->SetActive(true);
  co_await engine::Seconds(1.5);
  SoundManager::instance->Play("search");
  co_await engine::Seconds(3);
  startturn = true;
}

void enemCtr::RegisterType() {
  engine::Register<enemCtr>()
      .Field("pc", &enemCtr::pc)
      .Field("mytimer", &enemCtr::mytimer)
      .Field("firsttime", &enemCtr::firsttime)
      .Field("endcount", &enemCtr::endcount)
      .Field("startturn", &enemCtr::startturn)
      .Field("animcor", &enemCtr::animcor)
      .Field("i", &enemCtr::i)
      .Field("a", &enemCtr::a)
      .Routine("singagain", &enemCtr::singagain);
}

}  // namespace vesk
