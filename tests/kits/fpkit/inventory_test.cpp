/*
 * Exercises the inventory both through a world pick-up and through direct calls. Items enter by
 * interacting with a pick-up object or by Add(), leave by Remove(), Clear() or a use that consumes
 * them, and are found again by id. Each test builds its own FpWorld, so no item or listener
 * carries over to the next.
 */
#include "kits/fpkit/inventory.h"

#include "fp_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fp_testing::FpWorld;
using fpkit::InteractionKind;
using fpkit::UseResult;

TEST(Inventory, PickingUpPutsTheItemInAndHidesTheObject) {
  FpWorld f;
  fpkit::Interactable& key = f.Thing("Key", 1.5f, 2.f, InteractionKind::PickUp);
  key.item = {"library-key", "Library key", "key_icon"};
  int picked = 0;
  key.onPickedUp.AddListener([&] { ++picked; });
  f.w.Step(2);
  f.interaction->Interact();
  EXPECT_TRUE(f.inventory->Has("library-key"));
  ASSERT_NE(f.inventory->Find("library-key"), nullptr);
  EXPECT_EQ(f.inventory->Find("library-key")->name, "Library key");
  EXPECT_EQ(f.inventory->Find("library-key")->icon, "key_icon");
  EXPECT_FALSE(key.gameObject().activeSelf());
  EXPECT_EQ(picked, 1);
}

TEST(Inventory, AddRefusesEmptyAndDuplicateIds) {
  FpWorld f;
  EXPECT_TRUE(f.inventory->Add({"a", "A", ""}));
  EXPECT_FALSE(f.inventory->Add({"a", "Another A", ""}));
  EXPECT_FALSE(f.inventory->Add({"", "Nameless", ""}));
  // Of the three adds just the first counts: the second repeats the id "a" under another name and
  // the third has an empty id, so the count is 1.
  EXPECT_EQ(f.inventory->count(), 1u);
  EXPECT_TRUE(f.inventory->Remove("a"));
  EXPECT_FALSE(f.inventory->Remove("a"));
}

TEST(Inventory, UseOnATarget) {
  FpWorld f;
  fpkit::Interactable& door = f.Thing("Door", 1.5f, 2.f);
  door.requiredItemId = "key";
  std::vector<std::string> used;
  door.onItemUsed.AddListener([&](std::string id) { used.push_back(id); });
  ASSERT_TRUE(f.inventory->Add({"key", "Key", ""}));
  ASSERT_TRUE(f.inventory->Add({"fuse", "Fuse", ""}));

  struct Case {
    const char* id;
    UseResult expect;
  };
  // The order matters: "fuse" is held but is not what the door wants, "rope" is not held at all,
  // and "key" goes last because its success takes it out of the inventory.
  const Case cases[] = {{"fuse", UseResult::NotAccepted}, {"rope", UseResult::NoSuchItem}, {"key", UseResult::Used}};
  for (const Case& c : cases) EXPECT_EQ(f.inventory->UseOn(c.id, door), c.expect) << c.id;
  // The two refused uses raise no event, so three calls leave one id in the list.
  EXPECT_EQ(used, (std::vector<std::string>{"key"}));
  EXPECT_FALSE(f.inventory->Has("key")) << "the door uses the key up";
  EXPECT_TRUE(f.inventory->Has("fuse"));
  EXPECT_EQ(f.inventory->UseOn("key", door), UseResult::NoSuchItem);

  // The same door now wants the fuse and leaves it with the player, so a successful use no longer
  // implies removal.
  door.requiredItemId = "fuse";
  door.consumesItem = false;
  EXPECT_EQ(f.inventory->UseOn("fuse", door), UseResult::Used);
  EXPECT_TRUE(f.inventory->Has("fuse"));
}

TEST(Inventory, ClearEmptiesItAndReportsOnce) {
  FpWorld f;
  ASSERT_TRUE(f.inventory->Add({"a", "A", ""}));
  ASSERT_TRUE(f.inventory->Add({"b", "B", ""}));
  int changed = 0;
  f.inventory->onChanged.AddListener([&] { ++changed; });
  f.inventory->Clear();
  f.inventory->Clear();
  EXPECT_EQ(f.inventory->count(), 0u);
  EXPECT_FALSE(f.inventory->Has("a"));
  // The second Clear() finds nothing to remove and stays silent, so two calls give one report.
  EXPECT_EQ(changed, 1);
}

}  // namespace
