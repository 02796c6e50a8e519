/*
 * Places boxes in front of the camera and checks what the interaction ray selects and what
 * Interact then does with it. The target is worked out during a world step, so a test steps after
 * changing the scene and before reading it. For a Drag object Interact first picks it up; from
 * then on the manager looks for a fitting place, and the next Interact puts it down there. The
 * remaining tests cover how a carried object is released or destroyed and that a world keeps one
 * manager.
 */
#include "kits/fpkit/interaction_manager.h"

#include "fp_world.h"
#include "kits/fpkit/put_back_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using fp_testing::FpWorld;
using fpkit::InteractionKind;

struct Placed {
  const char* name;
  float z;         // metres ahead of the camera (its centre; the near face is 0.25 m closer)
  float distance;  // its interactionDistance
};

struct RayCase {
  const char* title;
  std::vector<Placed> things;
  // When set, this is the name of the expected target, and canInteract must agree with it.
  const char* expect;  // null: nothing to interact with
};

TEST(InteractionManager, RayPicksTheNearestInteractableWithinItsDistance) {
  const RayCase cases[] = {
      {"within its distance", {{"Cup", 1.5f, 2.f}}, "Cup"},
      {"past its distance", {{"Cup", 3.f, 2.f}}, nullptr},
      {"just inside", {{"Cup", 2.2f, 2.f}}, "Cup"},  // face at 1.95 m
      {"the nearer of two", {{"Far", 3.f, 5.f}, {"Near", 1.5f, 5.f}}, "Near"},
      {"a near one out of its reach hides the far one", {{"Near", 1.5f, 1.f}, {"Far", 3.f, 5.f}}, nullptr},
      {"beyond the ray length", {{"Cup", 12.f, 50.f}}, nullptr},
  };
  // Distances count to the near face: a cup at 3 m is 2.75 m away, past its 2 m. In the case of
  // the hidden far object the near face is at 1.25 m, beyond its reach of 1 m, but it still stops
  // the ray. At 12 m the cup's own 50 m would allow it, so the limit there is the ray.
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.title);
    FpWorld f;
    for (const Placed& p : c.things) f.Thing(p.name, p.z, p.distance);
    f.w.Step(2);
    const fpkit::Interactable* target = f.interaction->target();
    if (c.expect) {
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->name(), c.expect);
      EXPECT_TRUE(f.interaction->canInteract());
    } else {
      // The message is evaluated only when the check fails, which means that target is not null
      // there.
      EXPECT_EQ(target, nullptr) << target->name();
      EXPECT_FALSE(f.interaction->canInteract());
    }
  }
}

TEST(InteractionManager, AWallInFrontHidesTheInteractable) {
  FpWorld f;
  // The wall spans z = 0.9 to 1.1 and the cup begins at 1.25. The ray must stop at any collider,
  // including one without an Interactable.
  f.Box("Wall", {0, 1.5f, 1.f}, {4, 4, 0.2f});
  f.Thing("Cup", 1.5f, 5.f);
  f.w.Step(2);
  EXPECT_EQ(f.interaction->target(), nullptr);
}

TEST(InteractionManager, ReportsAvailabilityEveryFrameAndChangesOnce) {
  FpWorld f;
  std::vector<bool> everyFrame, changes;
  f.interaction->SetInteractAvailableCallback([&](bool yes) { everyFrame.push_back(yes); });
  f.interaction->onInteractAvailableChanged.AddListener([&](bool yes) { changes.push_back(yes); });
  f.w.Step(2);
  fpkit::Interactable& cup = f.Thing("Cup", 1.5f, 2.f);
  f.w.Step(3);
  cup.gameObject().SetActive(false);
  f.w.Step(1);
  // Two steps without a cup, three with it and one after it is switched off. The first false is no
  // change, because unavailable is the starting state.
  EXPECT_EQ(everyFrame, (std::vector<bool>{false, false, true, true, true, false}));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(InteractionManager, InteractKeyRaisesTheTargetsHook) {
  FpWorld f;
  int used = 0;
  f.Thing("Lever", 1.5f, 2.f).onInteract.AddListener([&] { ++used; });
  f.w.Step(2);
  f.script.TapKey(engine::Key::E);
  f.w.Step();
  EXPECT_EQ(used, 1);
  f.interaction->DisablePlayer();  // a disabled player does not interact from input
  f.script.TapKey(engine::Key::E);
  f.w.Step();
  EXPECT_EQ(used, 1);
  // Disabling the player blocks the key but keeps the target, so a direct call still reaches the
  // lever.
  f.interaction->Interact();  // the game's own button still can
  EXPECT_EQ(used, 2);
}

TEST(InteractionManager, ExamineTogglesItsHook) {
  FpWorld f;
  std::vector<bool> seen;
  f.Thing("Photo", 1.5f, 2.f, InteractionKind::Examine).onExamine.AddListener([&](bool on) { seen.push_back(on); });
  f.w.Step(2);
  f.interaction->Interact();
  // The second call on the same target ends the examination, hence true and then false.
  f.interaction->Interact();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(InteractionManager, HeldObjectFindsItsPutBackPlace) {
  FpWorld f;
  fpkit::Interactable& book = f.Thing("Book", 1.5f, 2.f, InteractionKind::Drag);
  // An object fits a place when this id equals the place's acceptsItemId.
  book.item.id = "book";
  // A place for something else straight ahead behind the book, and the book's own to the right.
  auto& vaseShelf = f.Box("VaseShelf", {0, 1.65f, 2.5f}, glm::vec3(0.5f)).AddComponent<fpkit::PutBackPlace>();
  vaseShelf.acceptsItemId = "vase";
  engine::GameObject& shelfObject = f.Box("BookShelf", {1.5f, 1.65f, 0}, glm::vec3(0.5f));
  // The book itself is not rotated, so a yaw of 30 degrees after the put-back can only come from
  // the shelf.
  shelfObject.transform().SetRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)));
  auto& shelf = shelfObject.AddComponent<fpkit::PutBackPlace>();
  shelf.acceptsItemId = "book";
  std::vector<std::string> events;
  book.onPickedUp.AddListener([&] { events.push_back("picked up"); });
  book.onPutBack.AddListener([&] { events.push_back("book put back"); });
  shelf.onPutBack.AddListener([&] { events.push_back("shelf filled"); });

  f.w.Step(2);
  ASSERT_EQ(f.interaction->target(), &book);
  f.interaction->Interact();
  EXPECT_EQ(f.interaction->heldObject(), &book);
  EXPECT_TRUE(book.isHeld());
  f.w.Step();
  // The vase's place is straight ahead at this point, so it is turned down for its id and not for
  // being out of view.
  EXPECT_EQ(f.interaction->putBackTarget(), nullptr) << "the vase's place does not take the book";
  EXPECT_FALSE(f.interaction->canInteract());
  // A carried object hangs 1 m in front of the camera.
  EXPECT_NEAR(glm::distance(book.transform().position(), f.camera->transform().position()), 1.f, 1e-3f);

  // Brings the other shelf, 1.5 m along +X, into view. The book is carried between the camera and
  // the shelf and must not block the ray to it.
  f.controller->SetLook(90.f);
  f.w.Step();
  const glm::vec3 ahead = f.camera->transform().position() + glm::vec3(1, 0, 0);
  EXPECT_NEAR(glm::distance(book.transform().position(), ahead), 0.f, 1e-3f) << "it follows the camera";
  EXPECT_EQ(&book.gameObject().scene(), &f.w.scene()) << "carrying does not move it to the player's scene";
  ASSERT_EQ(f.interaction->putBackTarget(), &shelf);
  EXPECT_TRUE(f.interaction->canInteract());
  // With the hands full and a place in view the same call puts the book down instead of picking
  // something up.
  f.interaction->Interact();
  EXPECT_EQ(f.interaction->heldObject(), nullptr);
  EXPECT_TRUE(shelf.isOccupied());
  EXPECT_NEAR(glm::distance(book.transform().position(), shelfObject.transform().position()), 0.f, 1e-4f);
  EXPECT_NEAR(book.transform().eulerAngles().y, 30.f, 1e-2f);
  EXPECT_EQ(book.gameObject().parent(), nullptr) << "back where it came from, not on the camera";
  // The place raises its hook before the object does.
  EXPECT_EQ(events, (std::vector<std::string>{"picked up", "shelf filled", "book put back"}));
  f.w.Step();
  EXPECT_EQ(f.interaction->putBackTarget(), nullptr) << "a filled place takes nothing more";
}

TEST(InteractionManager, DestroyHeldObjectEmptiesTheHands) {
  FpWorld f;
  fpkit::Interactable& book = f.Thing("Book", 1.5f, 2.f, InteractionKind::Drag);
  f.w.Step(2);
  f.interaction->Interact();
  ASSERT_EQ(f.interaction->heldObject(), &book);
  f.interaction->DestroyHeldObject();
  // The step lets the destruction take effect before the object is looked up by name.
  f.w.Step();
  EXPECT_EQ(f.interaction->heldObject(), nullptr);
  EXPECT_EQ(f.w->Find("Book"), nullptr);
}

TEST(InteractionManager, ACarriedObjectIsDroppedWhenTheManagerGoes) {
  FpWorld f;
  fpkit::Interactable& book = f.Thing("Book", 1.5f, 2.f, InteractionKind::Drag);
  f.w.Step(2);
  f.interaction->Interact();
  ASSERT_TRUE(book.isHeld());
  // The book must not stay held by a manager that is gone. From here on f.interaction must not be
  // used.
  engine::Destroy(*f.interaction);  // e.g. the kit shuts down
  f.w.Step();
  EXPECT_FALSE(book.isHeld());
  // Inactive children are included. A collider left disabled would make the dropped book
  // impossible for the ray to hit again.
  for (auto* c : book.gameObject().GetComponentsInChildren<engine::Collider>(true)) EXPECT_TRUE(c->enabled());
}

TEST(InteractionManager, OnlyOnePerWorld) {
  FpWorld f;
  auto& second = f.w.Make("Extra").AddComponent<fpkit::InteractionManager>();
  // The reference turns false when its component is destroyed, so it can be tested after the step,
  // when `second` may no longer be touched.
  engine::Ref<fpkit::InteractionManager> ref(second);
  // Checked before the step: the first manager stays the instance even while the second still
  // exists.
  EXPECT_EQ(fpkit::InteractionManager::Instance(), f.interaction);
  f.w.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(f.w.log().CountContaining({"second interaction manager"}), 1);
}

}  // namespace
