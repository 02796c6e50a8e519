#pragma once
// The singing doll. While it sings (green light) it faces away; when the song's time is up it
// lights the red lamp, turns to face the field, searches, and turns back, and the next cycle
// starts faster: each cycle raises the song's pitch (shortening the green time) and the turning
// speed. Runners read `animcor` (red light). Yaw is the rotation about +Y, degrees in [0, 360).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace vesk {

class PlayerController;
class UiManager;

class enemCtr : public engine::Behaviour {
  VESK_TYPE(enemCtr, engine::Behaviour)
  static void RegisterType();

  static constexpr int kMaxCycle = 5;              // `i` stops here
  static constexpr float kMaxPitch = 2.f;          // `a` stops here
  static constexpr float kSongLength = 4.7f;       // seconds at pitch 1
  static constexpr float kDegreesPerCycle = 75.f;  // turning speed per unit of `i`, °/s
  static constexpr float kFacingYaw = 181.f;       // turns down to this (or just under)
  static constexpr float kAwayYaw = 350.f;         // turns back towards this
  static constexpr float kArrivedYaw = 349.f;      // and is back once here

  engine::Ref<PlayerController> pc;  // found on the first frame
  float mytimer = 0;                 // seconds of green left; the first cycle's from the scene
  bool firsttime = false;
  bool endcount = false;
  bool startturn = false;
  bool animcor = false;  // red light
  int i = 0;
  float a = 1;  // pitch of the next cycle's song

  // The red light: lamps, then "search" after 1.5 s, then the turn back 3 s later.
  engine::Routine singagain();

  void OnStart() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] float Yaw() const;
  void SetYaw(float degrees);
  [[nodiscard]] UiManager& Ui();
  engine::Ref<UiManager> ui_;
};

}  // namespace vesk
