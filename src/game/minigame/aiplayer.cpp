/*
 * Drives one computer runner from frame to frame, with the doll's red light choosing between
 * running and a timed freeze. OnUpdate moves it on green and starts stayordie once per red light;
 * that routine draws the runner's fate and, if it loses, plays the whole fall. The flags die and
 * win shut out both running and further draws, so whichever is set first decides the outcome. The
 * scene must hold a PlayerController, an enemCtr and a UiManager, as all three are used without a
 * check.
 */
#include "game/minigame/aiplayer.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/sound_manager.h"
#include "game/minigame/enem_ctr.h"
#include "game/minigame/player_controller.h"
#include "game/minigame/runner_fall.h"
#include "game/minigame/ui_manager.h"

#include <string>

namespace vesk {

void aiplayer::OnCreate() {
  animator_ = gameObject().GetComponent<engine::Animator>();
  collider_ = gameObject().GetComponent<engine::BoxCollider>();
  body_ = gameObject().GetComponent<engine::Rigidbody>();
}

void aiplayer::OnStart() {
  speed = engine::Random::Range(2.8f, 3.4f);
  ec = world().FindObjectOfType<enemCtr>();
  pc = world().FindObjectOfType<PlayerController>();
  animator_->Play("idle" + std::to_string(engine::Random::Range(1, 5)));
}

UiManager& aiplayer::Ui() {
  if (!ui_) ui_ = world().FindObjectOfType<UiManager>();
  return *ui_;
}

void aiplayer::OnUpdate() {
  if (pc->GmRun && !die && !win) {
    if (ec->animcor) {
      // Redrawn on every red frame, so the last draw before green sets the pace of the next run.
      // The first run uses the value from OnStart.
      speed = engine::Random::Range(3.f, 4.f);
      // The routine sets onetime, which keeps the later frames of the same red light from drawing
      // again; green clears it.
      if (!onetime) StartRoutine(stayordie());
    } else {
      onetime = false;
      if (!firsttime) {
        firsttime = true;
        a = engine::Random::Range(1.f, 1.3f);
        // Out of step with each other from the first stride.
        animator_->Play("run", engine::Random::Range(0.f, 20.f));
      } else {
        animator_->Play("run");
      }
      // Scaled by frame time: at speed 3.5, a frame of 0.02 s moves it 0.07 units.
      transform().SetPosition(transform().position() + transform().forward() * (speed * engine::Time::deltaTime()));
      // Also undoes the freeze, since stayordie leaves the animation speed at 0.
      animator_->speed = a;
    }
  }
  // Tested even before the race starts, so t has to begin above 0. With die already set, the draw
  // inside the routine cannot spare the runner.
  if (Ui().t <= 0 && !win && !die) {
    die = true;
    StartRoutine(stayordie());
  }
}

void aiplayer::OnCollisionEnter(const engine::Collision& collision) {
  // As for the player's runner: one already chosen to fall cannot also finish.
  if (die || win || !collision.gameObject || !collision.gameObject->CompareTag("win")) return;
  win = true;
  transform().SetEulerAngles({0.f, 180.f, 0.f});
  animator_->Play("idle2");
}

engine::Routine aiplayer::stayordie() {
  onetime = true;
  if (engine::Random::Range(1, 3) == 2) {
    die = true;
    animator_->speed = 1;  // seen still moving
  } else {
    animator_->speed = 0;
  }
  // Both waits together last at most 0.8 + 1.5 = 2.3 s, while the doll stays red for at least 4.5
  // s, so a spared runner is not frozen again after green returns.
  co_await engine::Seconds(engine::Random::Range(0.5f, 0.8f));
  animator_->speed = 0;
  co_await engine::Seconds(engine::Random::Range(0.8f, 1.5f));
  // A spared runner ends here, still frozen, until OnUpdate sees green.
  if (!die) co_return;
  RunnerFall::LieDown(*collider_, body_.get());
  SoundManager::instance->Play("fire" + std::to_string(engine::Random::Range(1, 2)));
  co_await engine::Seconds(0.1);
  SoundManager::instance->Play(femal ? "hit1" : "hit2");
  RunnerFall::ShowBlood(Ui(), gameObject());
  animator_->Play("die" + std::to_string(engine::Random::Range(1, 4)));
  // The freeze above left the speed at 0, which would hold the fall on its first pose.
  animator_->speed = 1;
  engine::Destroy(gameObject(), kRemoveDelay);
}

void aiplayer::RegisterType() {
  engine::Register<aiplayer>()
      .Field("pc", &aiplayer::pc)
      .Field("ec", &aiplayer::ec)
      .Field("speed", &aiplayer::speed)
      .Field("firsttime", &aiplayer::firsttime)
      .Field("femal", &aiplayer::femal)
      .Routine("stayordie", &aiplayer::stayordie);
}

}  // namespace vesk
