/*
 * Plays a lock through with a fake puzzle. Interacting shows the puzzle object, sends it
 * "Activate" with the lock as argument and freezes the player; the puzzle later answers by calling
 * a method of the lock by name, which raises the matching event, hides the puzzle and frees the
 * player. Lock events and the pad's activation go into one shared log, so the tests can check
 * their order as well as their presence. Late answers, a missing puzzle and a solved lock are
 * covered too.
 */
#include "kits/lockkit/lock_activator.h"

#include "engine/core/type_builder.h"
#include "engine/input/cursor.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/lockkit/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in puzzle that, like the dial pad, takes "Activate" with the activator and answers
// by name after a delay.
class FakePad : public engine::Behaviour {
  VESK_TYPE(FakePad, engine::Behaviour)
 public:
  engine::Ref<lockkit::LockActivator> activator;
  std::vector<std::string>* log = nullptr;
  int activations = 0;

  // Keeps the lock it was given, because Answer() replies through that reference and needs
  // Activate() to have run first.
  void Activate(lockkit::LockActivator* source) {
    ++activations;
    activator = source;
    log->push_back("pad activated");
  }
  // Calls the lock's method by name one second later in world time, so the world has to be stepped
  // before the answer has an effect.
  void Answer(const char* outcome) { activator->Invoke(outcome, 1.0); }
};

struct LockTest : ::testing::Test {
  LockTest() {
    lockkit::RegisterLockkitTypes();
    // The lock reaches the pad by method name, so the pad's type and its Activate have to be
    // registered before a test interacts.
    engine::Register<FakePad>().Method("Activate", &FakePad::Activate);
    // The cursor state is global to the process; it is reset here and again in the destructor so
    // that one test's open puzzle does not affect the next.
    engine::Cursor::ResetState();
    manager = &w.Make("Managers").AddComponent<fpkit::InteractionManager>();
    player = &w.Make("Player").AddComponent<fpkit::FirstPersonController>();
    padObject = &w.Make("DialPad");
    pad = &padObject->AddComponent<FakePad>();
    pad->log = &log;
    // Starts hidden, so a test that finds it active knows the lock has shown it.
    padObject->SetActive(false);
    lock = &w.Make("Safe").AddComponent<lockkit::LockActivator>();
    lock->puzzleObject = padObject;
    lock->onActivated.AddListener([this] { log.push_back("onActivated"); });
    lock->onWin.AddListener([this] { log.push_back("onWin"); });
    lock->onLose.AddListener([this] { log.push_back("onLose"); });
    lock->onDeactivated.AddListener([this] { log.push_back("onDeactivated"); });
    lock->onInteract.AddListener([this] { log.push_back("onInteract"); });
  }
  ~LockTest() override { engine::Cursor::ResetState(); }

  // Each step advances a quarter of a second, the unit behind the step counts used below.
  testing_support::TestWorld w{0.25};
  fpkit::InteractionManager* manager = nullptr;
  fpkit::FirstPersonController* player = nullptr;
  engine::GameObject* padObject = nullptr;
  FakePad* pad = nullptr;
  lockkit::LockActivator* lock = nullptr;
  std::vector<std::string> log;
};

TEST_F(LockTest, InteractingShowsThePuzzleAndSendsItActivate) {
  lock->Interact();
  EXPECT_TRUE(padObject->activeSelf());
  EXPECT_EQ(pad->activations, 1);
  EXPECT_EQ(pad->activator.get(), lock) << "the activator passes itself";
  EXPECT_TRUE(lock->isOpen());
  EXPECT_FALSE(player->inputEnabled()) << "the player is frozen while the puzzle is open";
  EXPECT_FALSE(manager->playerEnabled());
  // The puzzle gets its message before the lock's own listeners hear that it was activated.
  EXPECT_EQ(log, (std::vector<std::string>{"onInteract", "pad activated", "onActivated"}));
}

struct OutcomeCase {
  const char* call;
  const char* hook;
  bool solved;
};

TEST_F(LockTest, EachAnswerRaisesItsHookHidesThePuzzleAndFreesThePlayer) {
  // "Win" has to be last: it solves and disables the lock, after which Interact() does nothing and
  // a further case could not open the puzzle.
  const OutcomeCase cases[] = {
      {"Lose", "onLose", false}, {"DeactivateObject", "onDeactivated", false}, {"Win", "onWin", true}};
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.call);
    log.clear();
    lock->Interact();
    pad->Answer(c.call);
    // Two steps of 0.25 s make 0.5 s, short of the one-second delay; the three that follow bring
    // it to 1.25 s, past it.
    w.Step(2);  // 0.5 s
    EXPECT_TRUE(padObject->activeSelf()) << "nothing before the delay";
    w.Step(3);  // 1.25 s
    EXPECT_FALSE(padObject->activeSelf());
    EXPECT_FALSE(lock->isOpen());
    EXPECT_TRUE(player->inputEnabled());
    EXPECT_EQ(lock->isSolved(), c.solved);
    EXPECT_EQ(log.back(), c.hook);
  }
  EXPECT_FALSE(lock->enabled()) << "a solved lock is no longer interactable";
  log.clear();
  // Calls the method directly on the disabled lock: not even onInteract may be raised.
  lock->Interact();
  EXPECT_TRUE(log.empty());
}

TEST_F(LockTest, WithoutAPuzzleItLogsAndLeavesThePlayerFree) {
  // With no puzzle there is nothing that could answer, so freezing the player here would leave
  // them stuck.
  lock->puzzleObject.reset();
  lock->Interact();
  EXPECT_TRUE(player->inputEnabled());
  EXPECT_EQ(w.log().CountContaining({"no puzzle object"}), 1);
}

TEST_F(LockTest, ALateAnswerDoesNotFreeAPlayerTheGameDisabledSince) {
  lock->Interact();
  // Called directly and not through the pad, so the puzzle closes at once without stepping the
  // world.
  lock->Lose();
  ASSERT_TRUE(player->inputEnabled());
  manager->DisablePlayer();  // e.g. the player was caught
  // The lock is already closed, so this answer must not undo a freeze that someone else has set
  // since.
  lock->Win();               // an answer arriving after the puzzle closed
  EXPECT_FALSE(player->inputEnabled());
  EXPECT_EQ(log.back(), "onWin") << "the answer's hook still runs";
}

TEST_F(LockTest, OptionToKeepThePuzzleShown) {
  lock->hidePuzzleOnClose = false;
  lock->Interact();
  lock->Lose();
  EXPECT_TRUE(padObject->activeSelf());
  EXPECT_TRUE(player->inputEnabled());
}

TEST(LockkitTypes, AreRegistered) {
  lockkit::RegisterLockkitTypes();
  const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find("LockActivator");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsA(*engine::TypeRegistry::Instance().Find("Interactable")));
  // The lookups go through the derived type but include Interact and interactionDistance, names
  // that belong to Interactable as well, beside the lock's own.
  for (const char* m : {"Win", "Lose", "DeactivateObject", "Interact"}) EXPECT_NE(t->FindMethod(m), nullptr) << m;
  for (const char* f : {"puzzleObject", "onWin", "onLose", "onDeactivated", "interactionDistance"})
    EXPECT_NE(t->FindField(f), nullptr) << f;
}

}  // namespace
