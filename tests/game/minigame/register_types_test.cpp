#include "engine/core/type_info.h"
#include "game/minigame/register_types.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const engine::TypeInfo& Type(const char* name) {
  const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find(name);
  if (!t) throw std::runtime_error(std::string("unregistered ") + name);
  return *t;
}

// What scenes bind by name: every configurable field, every button operation, every routine.
TEST(MinigameTypes, FieldsOperationsAndRoutinesAreRegisteredUnderTheirNames) {
  vesk::RegisterGameMinigameTypes();
  vesk::RegisterGameMinigameTypes();  // idempotent
  struct Expect {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
    std::vector<const char*> routines;
  };
  const Expect expected[] = {
      {"Sounds", {"name", "volume", "clip", "pitch"}, {}, {}},
      {"SoundManager", {"sounds", "timer", "still_pitch"}, {"Play", "stop"}, {}},
      {"TriggerSound", {"triggerOnce", "triggerOnAwake", "audioSource"}, {"Play", "PlayOneShot", "Pause"}, {}},
      {"enemCtr", {"pc", "mytimer", "firsttime", "endcount", "startturn", "animcor", "i", "a"}, {}, {"singagain"}},
      {"UiManager",
       {"red", "green", "startpanel", "gameplaypanel", "losepanel", "winpanel", "wineffet", "timershow", "t",
        "startcount", "bloodeefect"},
       {"btnstart", "btn_retry", "BacktoGamePlay"},
       {}},
      {"PlayerController", {"thisRigidbody", "joystick", "moveSpeed", "maxX", "maxZ", "GmRun", "die", "chwya", "win"},
       {"Move"}, {"dieplayer", "winplayer"}},
      {"aiplayer", {"pc", "ec", "speed", "firsttime", "femal"}, {}, {"stayordie"}},
      {"camfollow", {"speed"}, {}, {}},
      {"Rigidbody", {"constraints", "useGravity", "isKinematic"}, {}, {}},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.type);
    const engine::TypeInfo& t = Type(e.type);
    for (const char* f : e.fields) EXPECT_NE(t.FindField(f), nullptr) << f;
    for (const char* m : e.methods) EXPECT_NE(t.FindMethod(m), nullptr) << m;
    for (const char* r : e.routines) EXPECT_NE(t.FindRoutine(r), nullptr) << r;
  }
  // The bank's sources are made at run time, never written by a scene or a copy.
  EXPECT_EQ(Type("Sounds").FindField("audio"), nullptr);
  // The two panel managers of the game differ only in case and are different types.
  EXPECT_NE(&Type("UiManager"), engine::TypeRegistry::Instance().Find("UIManager"));
}

}  // namespace
