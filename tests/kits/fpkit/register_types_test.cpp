/*
 * Checks the kit's entries in the engine's type registry, first by looking names up and then by
 * calling and setting members through them. Registration has to come before the lookups and may be
 * repeated. The second test acts on live components through the registry alone and reads the
 * result from the C++ objects, so a binding tied to the wrong member would show.
 */
#include "kits/fpkit/register_types.h"

#include "engine/core/type_info.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/interaction_manager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

// Throws on an unknown name, so the test fails with that name in the message instead of
// dereferencing null.
const engine::TypeInfo& Type(const char* name) {
  const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find(name);
  if (!t) throw std::runtime_error(std::string("unregistered ") + name);
  return *t;
}

TEST(FpkitTypes, ComponentsFieldsAndMethodsAreRegistered) {
  fpkit::RegisterFpkitTypes();
  fpkit::RegisterFpkitTypes();  // idempotent
  struct Expect {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
  };
  // Lists names that must be present, not the full set: a type may register more fields and
  // methods without failing here. A renamed or dropped one does fail.
  const Expect expected[] = {
      {"FirstPersonController", {"walkSpeed", "cameraPivot", "input"}, {"SetInputEnabled"}},
      {"InputManager", {"lookSensitivity", "lookSmoothing", "controls"}, {"SetLookSensitivity", "SetLookSmoothing"}},
      {"InteractionManager", {"rayLength", "onInteractAvailableChanged"},
       {"EnablePlayer", "DisablePlayer", "Interact", "DestroyHeldObject"}},
      {"Interactable", {"kind", "interactionDistance", "item", "onInteract", "onItemUsed"}, {"Interact"}},
      {"PutBackPlace", {"acceptsItemId", "onPutBack"}, {"Vacate"}},
      {"Inventory", {"items", "onChanged"}, {"Clear", "Remove"}},
      {"GameMenu", {"menuPanel", "onExit"}, {"Pause", "Resume", "Toggle", "Exit"}},
      {"SaveableObject", {"saveId"}, {}},
      {"SaveGameManager", {"fileName", "onSaved"}, {"Save", "Load", "NewGame", "ChangeSceneWithoutSaving"}},
      {"KitCore", {"startPoint", "playerTemplate", "managersTemplate"}, {"StartUp", "ShutDown"}},
  };
  // The trace adds the type's name to each failure, since the checks inside print just the
  // member's name or nothing.
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.type);
    const engine::TypeInfo& t = Type(e.type);
    EXPECT_TRUE(t.isComponent);
    for (const char* f : e.fields) EXPECT_NE(t.FindField(f), nullptr) << f;
    for (const char* m : e.methods) EXPECT_NE(t.FindMethod(m), nullptr) << m;
  }
  // An abstract type is still registered as a component, as the loop above has checked, but has no
  // create function because no instance can be made.
  EXPECT_FALSE(Type("SaveableObject").create) << "abstract";
  EXPECT_TRUE(Type("SaveRecord").isRecord);
  EXPECT_TRUE(Type("InventoryItem").isRecord);
  EXPECT_NE(engine::TypeRegistry::Instance().FindEnum("InteractionKind"), nullptr);
}

TEST(FpkitTypes, BindingsReachTheKit) {
  testing_support::TestWorld w;
  fpkit::RegisterFpkitTypes();
  auto& m = w.Make("Managers").AddComponent<fpkit::InteractionManager>();
  auto& input = w.Make("Input").AddComponent<fpkit::InputManager>();
  auto& player = w.Make("Player").AddComponent<fpkit::FirstPersonController>();
  // The call goes to the manager and the effect is read from the player, so this covers the
  // binding and the link between the two components.
  Type("InteractionManager").FindMethod("DisablePlayer")->call(m, {});
  EXPECT_FALSE(player.inputEnabled());
  Type("InteractionManager").FindMethod("EnablePlayer")->call(m, {});
  EXPECT_TRUE(player.inputEnabled());
  // A single number sets both axes: 2.5 becomes (2.5, 2.5).
  Type("InputManager").FindMethod("SetLookSensitivity")->call(input, engine::Value(2.5f));
  EXPECT_EQ(input.lookSensitivity, glm::vec2(2.5f, 2.5f));
  // The setter takes the base Object pointer and has to reach the derived class's member from it.
  ASSERT_TRUE(Type("FirstPersonController").FindField("walkSpeed")->SetValue(static_cast<engine::Object*>(&player),
                                                                              engine::Value(4.f)));
  EXPECT_EQ(player.walkSpeed, 4.f);
}

}  // namespace
