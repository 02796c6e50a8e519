// The forty shipped levels, each played to its end in the shipped house by the game's own
// operations: the walk reads the quest manager's current target, acts on what is there (walks
// into a trigger; stands where the target is in reach and in sight, aims at it and interacts;
// reads a note's code and types it on the keypad's or dial pad's buttons; carries and puts back,
// never through a shut door) and checks that every objective moves the quest line on, that each
// target can be reached on the navigation mesh from the player's start, and that the level
// finishes. Then the chains are compared: their sizes by group, the floors they use, and that no
// two levels share one.
#include "content_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/type_info.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/guidance/map_path_creator.h"
#include "game/guidance/quest_data.h"
#include "game/guidance/quest_manager.h"
#include "game/levels/level.h"
#include "game/levels/levels_data.h"
#include "game/world/door.h"
#include "game/world/key_pad.h"
#include "game/world/note.h"
#include "game/world/portal_teleporter.h"
#include "game/world/qelt_dial_pad.h"
#include "game/world/zenk_trigger.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/kit_core.h"
#include "kits/fpkit/put_back_place.h"
#include "kits/lockkit/lock_activator.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace content_test {
namespace {

constexpr int kGameplay = 1;
constexpr int kLevels = 40;
constexpr float kEye = 1.6f;  // metres above the floor

struct Objective {
  std::string text;
  std::string kind;    // what the walk did: go, teleport, pickup, carry, put, note, keypad, dialpad, use
  std::string target;  // the target object's path
  glm::vec3 at{0.f};
  int storey = 0;
};

struct Chain {
  std::vector<Objective> objectives;
  bool finished = false;
  float walk = 0.f;  // metres on the navigation mesh from the start through every objective
};

// One navigation cache for every level's world: the house is the same, so it is baked once.
std::filesystem::path SharedCache() {
  static const std::filesystem::path cache = [] {
    auto p = std::filesystem::temp_directory_path() / ("vesk_levels_nav_" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    return p;
  }();
  return cache;
}

struct CacheCleanup : ::testing::Environment {
  void TearDown() override { std::filesystem::remove_all(SharedCache()); }
};
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new CacheCleanup);

std::string Digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

int RunsOfDigits(const std::string& text) {
  int runs = 0;
  bool in = false;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (digit && !in) ++runs;
    in = digit;
  }
  return runs;
}

// How wide a collider is across its two larger extents (a sheet of paper counts by its face).
float Across(const engine::Collider& c) {
  const glm::vec3 scale = c.transform().lossyScale();
  glm::vec3 e{0.f};
  if (auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) e = b->size() * scale;
  else if (auto* s = dynamic_cast<const engine::SphereCollider*>(&c)) e = glm::vec3(2.f * s->radius()) * scale;
  else if (auto* k = dynamic_cast<const engine::CapsuleCollider*>(&c)) e = glm::vec3(2.f * k->radius()) * scale;
  float d[3] = {std::abs(e.x), std::abs(e.y), std::abs(e.z)};
  std::sort(d, d + 3);
  return d[1];
}

// Plays one level in its own world.
class LevelWalk {
 public:
  explicit LevelWalk(int number) : number_(number), w(SharedCache()) {}

  bool Start(std::string& failure) {
    // Baby: the clown walks his ring but does not hunt, so the walk is not cut short.
    w.store.SetInt("difficultyLevel", 0);
    auto* levels = engine::AssetDatabase::Of(w.world).Load<ZENKTOOLS::LevelManagement::LevelsData>("data/levels.asset.yaml");
    if (!levels) return failure = "the level list does not load", false;
    levels->SetCurrentLevelIndex(number_ - 1);
    if (!w.Open(kGameplay)) return failure = w.failure, false;
    w.Step(20);
    const engine::ClickResult skip = engine::UiScript(w.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
    if (!skip) return failure = skip.message, false;
    w.Step(2);
    player_ = fpkit::KitCore::Instance()->player();
    if (!player_) return failure = "no player", false;
    start_ = last_ = player_->transform().position();
    return true;
  }

  std::string Quest() const {
    auto* q = w.world.FindObjectOfType<vesk::QuestManager>();
    return q ? q->quest : std::string();
  }
  engine::Transform* Pointed() const {
    auto* q = w.world.FindObjectOfType<vesk::QuestManager>();
    return q ? q->currentQuestPosition.get() : nullptr;
  }
  bool Finished() const { return w.Find("/Canvas/FinishedPanel") != nullptr; }
  bool Failed() const { return w.Find("/Canvas/FailedPanel") != nullptr; }

  // Plays the chain to its end (or to the first objective it cannot do).
  Chain Play() {
    Chain chain;
    for (int n = 0; n < 24 && !Finished(); ++n) {
      const std::string text = Quest();
      engine::Transform* target = Pointed();
      const std::string where = "objective " + std::to_string(n + 1) + " \"" + text + "\"";
      if (!target) {
        ADD_FAILURE() << where << ": the quest points at nothing";
        return chain;
      }
      if (Failed()) {
        ADD_FAILURE() << where << ": the level failed";
        return chain;
      }
      Objective o;
      o.text = text;
      o.target = target->gameObject().path();
      o.at = target->position();
      o.storey = o.at.y > 1.5f ? 1 : 0;
      SCOPED_TRACE(where + " at " + o.target);
      if (!Act(target->gameObject(), o)) return chain;
      chain.walk += WalkFrom(last_, stood_);
      last_ = player_->transform().position();
      chain.objectives.push_back(o);
      w.Step(5);
      if (!Finished()) {
        EXPECT_NE(Quest(), text) << where << ": doing it did not move the quest line on";
        if (Quest() == text) return chain;
      }
    }
    chain.finished = Finished();
    return chain;
  }

 private:
  bool Act(engine::GameObject& target, Objective& o) {
    if (target.GetComponent<ZENKTOOLS::Gameplay::EventSystem::ZenkTrigger>() || target.GetComponent<vesk::PortalTeleporter>()) {
      o.kind = target.GetComponent<vesk::PortalTeleporter>() ? "teleport" : "go";
      return WalkInto(target);
    }
    if (auto* place = target.GetComponent<fpkit::PutBackPlace>()) {
      o.kind = "put";
      auto* m = fpkit::InteractionManager::Instance();
      if (!m || !m->heldObject()) {
        ADD_FAILURE() << "a place to put something back, but nothing is carried";
        return false;
      }
      if (!DoorOpenInto(place->transform().position())) return false;
      if (!AimAt(target, [&] { return m->putBackTarget() == place; }, place->interactionDistance)) return false;
      m->Interact();
      return true;
    }
    fpkit::Interactable* it = target.GetComponent<fpkit::Interactable>();
    if (!it) it = target.GetComponentInChildren<fpkit::Interactable>();
    if (!it) {
      ADD_FAILURE() << "nothing to walk into or act on at " << target.path();
      return false;
    }
    auto* m = fpkit::InteractionManager::Instance();
    EXPECT_GE(it->interactionDistance, 1.8f);
    if (!AimAt(it->gameObject(), [&] { return m->target() == it; }, it->interactionDistance)) return false;
    const fpkit::InteractionKind kind = it->kind;
    m->Interact();
    w.Step(3);
    switch (kind) {
      case fpkit::InteractionKind::PickUp: o.kind = "pickup"; return true;
      case fpkit::InteractionKind::Drag:
        o.kind = "carry";
        EXPECT_EQ(m->heldObject(), it) << "carried";
        return true;
      default: break;
    }
    return Panels(o);
  }

  // Whatever panel the interaction opened: read a note, type a code.
  bool Panels(Objective& o) {
    engine::UiScript ui(w.world);
    for (vesk::Note* n : w.world.FindObjectsOfType<vesk::Note>()) {
      engine::GameObject* panel = n->noteUI.get();
      if (!panel || !panel->activeInHierarchy()) continue;
      o.kind = "note";
      const std::string text = panel->GetComponentInChildren<engine::Text>()->text();
      EXPECT_LE(RunsOfDigits(text), 1) << "a note gives at most one code: " << text;
      if (!Digits(text).empty()) code_ = Digits(text);
      engine::GameObject* close = nullptr;
      for (std::size_t i = 0; i < panel->childCount(); ++i)
        if (panel->GetChild(i)->name() == "Close") close = panel->GetChild(i);
      if (!close) return ADD_FAILURE() << "the note has no close button", false;
      auto* label = close->GetComponentInChildren<engine::Text>();
      EXPECT_TRUE(label && label->text() == "X") << "the close button reads X";
      return Click(ui, close->path()) && (w.Step(3), !panel->activeInHierarchy() || (ADD_FAILURE() << "the note stays open", false));
    }
    for (vesk::KeyPad* k : w.world.FindObjectsOfType<vesk::KeyPad>()) {
      engine::GameObject* panel = k->KeyPadUI.get();
      if (!panel || !panel->activeInHierarchy()) continue;
      o.kind = "keypad";
      if (code_.empty()) return ADD_FAILURE() << "a keypad, but no note gave its code", false;
      for (char c : code_)
        if (!Click(ui, panel->path() + "/Key" + std::string(1, c))) return false;
      if (!Click(ui, panel->path() + "/Enter")) return false;
      w.Step(3);
      if (panel->activeInHierarchy()) return ADD_FAILURE() << "the keypad took not " << code_, false;
      return true;
    }
    for (vesk::QeltDialPad* d : w.world.FindObjectsOfType<vesk::QeltDialPad>()) {
      if (!d->gameObject().activeInHierarchy()) continue;
      o.kind = "dialpad";
      if (code_.empty()) return ADD_FAILURE() << "a dial pad, but no note gave its code", false;
      w.Step(2);
      for (char c : code_) {
        // The buttons are labelled 1 to 9 in dial order.
        if (!Click(ui, d->gameObject().path() + "/Panel/Row/Dial" + std::to_string(c - '1'))) return false;
      }
      w.StepSeconds(1.5);
      if (d->gameObject().activeInHierarchy()) return ADD_FAILURE() << "the dial pad took not " << code_, false;
      return true;
    }
    o.kind = "use";
    return true;
  }

  // With full hands the crosshair finds only places to put things, so a shut house door on the
  // way to one cannot be opened: the room the carried thing goes into must already stand open.
  // (Its pick-up room the player entered with free hands.)
  bool DoorOpenInto(glm::vec3 at) {
    constexpr float kRoomW = 4.f, kRoomD = 6.f, kRoomH = 2.75f;
    for (vesk::Door* d : w.world.FindObjectsOfType<vesk::Door>()) {
      engine::GameObject* room = d->gameObject().parent();
      if (!room || d->gameObject().path().rfind("/House/", 0) != 0) continue;
      const glm::vec3 o = room->transform().position();  // a room's object is at its south-west corner
      const bool inside = at.x >= o.x && at.x < o.x + kRoomW && at.z >= o.z && at.z < o.z + kRoomD &&
                          at.y >= o.y && at.y < o.y + kRoomH;
      if (inside && d->isClosed) {
        ADD_FAILURE() << "carrying into " << room->path() << ", whose door is shut";
        return false;
      }
    }
    return true;
  }

  bool Click(engine::UiScript& ui, const std::string& path) {
    const engine::ClickResult r = ui.Click(path);
    if (!r) {
      ADD_FAILURE() << r.message;
      return false;
    }
    w.Step(2);
    return true;
  }

  static int Storey(float y) { return y > 2.4f ? 1 : 0; }

  bool Reachable(glm::vec3 p) {
    engine::NavMeshPath path;
    return engine::NavMesh::CalculatePath(start_, p, engine::NavMesh::kAllAreas, path) &&
           path.status() == engine::NavMeshPathStatus::Complete;
  }

  void Teleport(glm::vec3 feet) {
    stood_ = feet;
    player_->transform().SetPosition(feet + glm::vec3(0, 0.05f, 0));
  }

  static float WalkFrom(glm::vec3 from, glm::vec3 to) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path)) return 0.f;
    return path.length();
  }

  bool WalkInto(engine::GameObject& trigger) {
    auto* box = trigger.GetComponent<engine::Collider>();
    if (!box) return ADD_FAILURE() << "a trigger without a volume", false;
    const glm::vec3 centre = trigger.transform().TransformPoint(box->center());
    const auto hit = engine::NavMesh::SamplePosition(centre, 0.5f, engine::NavMesh::kAllAreas);
    if (!hit) return ADD_FAILURE() << "the trigger is not over the navigation mesh", false;
    EXPECT_LE(centre.y - hit->position.y, 0.3f) << "the trigger's centre is on the floor";
    EXPECT_GE(centre.y - hit->position.y, -0.1f) << "the trigger's centre is on the floor";
    EXPECT_TRUE(Reachable(hit->position)) << "reachable from the start";
    Teleport(hit->position);
    w.Step(10);
    return true;
  }

  // Stands the player on a walkable point from which the target is in reach and in sight,
  // turns the camera to it and runs the crosshair check, which must find it.
  template <typename Found>
  bool AimAt(engine::GameObject& object, Found found, float reach) {
    auto* collider = object.GetComponent<engine::Collider>();
    if (!collider) collider = object.GetComponentInChildren<engine::Collider>();
    if (!collider) return ADD_FAILURE() << object.path() << " has no collider to aim at", false;
    const glm::vec3 c = collider->transform().TransformPoint(collider->center());
    EXPECT_GE(Across(*collider), 0.15f) << object.path() << ": big enough to aim at without pixel-exact aim";
    if (engine::Transform* q = Pointed()) {
      EXPECT_LE(glm::distance(c, q->position()), 1.5f) << "what to act on is where the quest points";
    }
    const float floorY = Storey(c.y) * 3.f;
    // Candidate stands round the target, nearest to the player first (a locked door is
    // approached from the side the player is on).
    struct Stand {
      glm::vec3 at;
      float walk;
    };
    std::vector<Stand> stands;
    const glm::vec3 from = player_->transform().position();
    for (float r : {0.6f, 0.9f, 1.2f, 1.5f}) {
      for (int a = 0; a < 24; ++a) {
        const float angle = static_cast<float>(a) * 6.2831853f / 24.f;
        const glm::vec3 probe{c.x + r * std::cos(angle), floorY, c.z + r * std::sin(angle)};
        const auto hit = engine::NavMesh::SamplePosition(probe, 0.3f, engine::NavMesh::kAllAreas);
        if (!hit || std::abs(hit->position.y - floorY) > 0.3f) continue;
        if (glm::distance(glm::vec2(hit->position.x, hit->position.z), glm::vec2(probe.x, probe.z)) > 0.15f) continue;
        const glm::vec3 eye = hit->position + glm::vec3(0, kEye, 0);
        if (glm::distance(eye, c) > reach - 0.1f) continue;
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath(from, hit->position, engine::NavMesh::kAllAreas, path) ||
            path.status() != engine::NavMeshPathStatus::Complete || !Reachable(hit->position))
          continue;
        stands.push_back({hit->position, path.length()});
      }
    }
    std::sort(stands.begin(), stands.end(), [](const Stand& a, const Stand& b) { return a.walk < b.walk; });
    auto* m = fpkit::InteractionManager::Instance();
    engine::Transform& camera = *player_->transform().Find("Camera");
    std::string seen;
    for (const Stand& s : stands) {
      Teleport(s.at);
      w.Step(2);
      camera.LookAt(c);
      m->CheckNow();
      if (found()) return true;
      if (seen.empty() && m->target()) seen = m->target()->gameObject().path();
    }
    ADD_FAILURE() << "no walkable point has " << object.path() << " in reach and in sight (" << stands.size()
                  << " stands tried" << (seen.empty() ? std::string() : "; the crosshair found " + seen) << ")";
    return false;
  }

  int number_;
  std::string code_;  // the code the last note read gave
  engine::GameObject* player_ = nullptr;
  glm::vec3 start_{0.f};
  glm::vec3 last_{0.f};   // where the player was after the last objective
  glm::vec3 stood_{0.f};  // where the player stood to do the current one

 public:
  ContentWorld w;
};

class Levels : public ::testing::TestWithParam<int> {};

TEST_P(Levels, PlaysToItsEnd) {
  const int number = GetParam();
  LevelWalk walk(number);
  std::string failure;
  ASSERT_TRUE(walk.Start(failure)) << failure;
  char root[16];
  std::snprintf(root, sizeof root, "/Level%02d", number);
  EXPECT_NE(walk.w.Find(root), nullptr) << "record " << number << " plays its own level";
  const std::string first = walk.Quest();
  EXPECT_FALSE(first.empty()) << "the level starts with an objective";
  const Chain chain = walk.Play();
  ASSERT_TRUE(chain.finished) << "level " << number << " did not finish";

  const std::size_t n = chain.objectives.size();
  // Every objective the level wires was its own act: none was done for the player by standing
  // where the one before it was done.
  std::size_t wired = 0;
  if (engine::GameObject* level = walk.w.Find(root))
    for (std::size_t i = 0; i < level->childCount(); ++i)
      if (level->GetChild(i)->name().rfind("Step", 0) == 0) ++wired;
  EXPECT_EQ(n, wired) << "objectives walked one by one";
  std::set<std::string> texts;
  std::set<int> storeys;
  for (const Objective& o : chain.objectives) {
    EXPECT_TRUE(texts.insert(o.text).second) << "two objectives read \"" << o.text << "\"";
    storeys.insert(o.storey);
  }
  if (number <= 7) {
    EXPECT_GE(n, 3u);
    EXPECT_LE(n, 4u);
    EXPECT_EQ(storeys.size(), 1u) << "the first nights keep to one floor";
  } else if (number <= 26) {
    EXPECT_GE(n, 5u);
    EXPECT_LE(n, 7u);
    EXPECT_EQ(storeys.size(), 2u) << "both floors";
  } else {
    EXPECT_GE(n, 8u);
    EXPECT_EQ(storeys.size(), 2u) << "both floors";
    // Long walks to and fro through the clown's ring: farther than any first night's.
    EXPECT_GE(chain.walk, 120.f);
  }
  RecordProperty("objectives", static_cast<int>(n));
  RecordProperty("walk_m", static_cast<int>(chain.walk));
  std::printf("level %d: %zu objectives, %.0f m walked\n", number, n, chain.walk);
  EXPECT_TRUE(walk.w.Errors().empty()) << First(walk.w.Errors());
}

// The target a hook moves the quest position to, or null.
engine::Transform* QuestTargetOf(const engine::HookBase& hook) {
  for (const engine::HookBinding& b : hook.bindings()) {
    if (!b.method || b.method->name != "UpdateQuestPosition" || !b.arg) continue;
    if (const auto* ref = std::get_if<engine::Ref<engine::Object>>(&*b.arg))
      if (engine::Object* o = ref->get(); o && o->GetType().IsA(engine::Transform::StaticType()))
        return static_cast<engine::Transform*>(o);
  }
  return nullptr;
}

// The step whose quest data a hook starts (the target of its UpdateQuest), or null.
vesk::QuestData* StepStartedBy(const engine::HookBase& hook) {
  for (const engine::HookBinding& b : hook.bindings())
    if (b.method && b.method->name == "UpdateQuestPosition")
      if (engine::Object* o = b.target.get(); o && o->GetType().IsA(vesk::QuestData::StaticType()))
        return static_cast<vesk::QuestData*>(o);
  return nullptr;
}

std::string KindAt(engine::GameObject& target) {
  if (target.GetComponent<ZENKTOOLS::Gameplay::EventSystem::ZenkTrigger>()) return "go";
  if (target.GetComponent<vesk::PortalTeleporter>()) return "teleport";
  if (target.GetComponent<fpkit::PutBackPlace>()) return "put";
  if (target.GetComponent<lockkit::LockActivator>()) return "dialpad";
  if (target.GetComponent<vesk::KeyPad>()) return "keypad";
  if (auto* i = target.GetComponent<fpkit::Interactable>())
    return i->kind == fpkit::InteractionKind::PickUp ? "pickup" : i->kind == fpkit::InteractionKind::Drag ? "carry" : "use";
  return "?";
}

// Read from the level files as wired (no walking): the chain of each level is the kinds and
// places of its objectives in order, and no two levels may have the same one.
TEST(LevelChains, NoTwoLevelsShareAChain) {
  ContentWorld w(SharedCache());
  std::string scene = "objects:\n";
  for (int n = 1; n <= kLevels; ++n) {
    char line[80];
    std::snprintf(line, sizeof line, "  - template: levels/level_%02d.template.yaml\n", n);
    scene += line;
  }
  engine::LoadErrors errors;
  ASSERT_NE(engine::SceneLoader::LoadText(w.world, scene, "all_levels.scene.yaml", errors), nullptr)
      << (errors.empty() ? std::string() : errors.front().ToString());
  std::map<std::string, int> seen;
  for (int n = 1; n <= kLevels; ++n) {
    char path[16];
    std::snprintf(path, sizeof path, "/Level%02d", n);
    SCOPED_TRACE(path);
    engine::GameObject* root = w.Find(path);
    ASSERT_NE(root, nullptr);
    auto* level = root->GetComponent<ZENKTOOLS::LevelManagement::Level>();
    ASSERT_NE(level, nullptr);
    const engine::FieldInfo* start = level->GetType().FindField("onLevelStart");
    ASSERT_NE(start, nullptr);
    const engine::HookBase* hook = static_cast<const engine::HookBase*>(start->address(level));
    std::ostringstream chain;
    int objectives = 0;
    for (; hook && objectives < 30; ++objectives) {
      engine::Transform* target = QuestTargetOf(*hook);
      vesk::QuestData* step = StepStartedBy(*hook);
      if (!target || !step) break;
      const glm::vec3 p = target->position();
      chain << KindAt(target->gameObject()) << '@' << std::lround(p.x) << ',' << std::lround(p.y) << ','
            << std::lround(p.z) << ' ';
      hook = &step->onCompleteEvent;
    }
    EXPECT_GE(objectives, 3);
    const auto [it, fresh] = seen.emplace(chain.str(), n);
    EXPECT_TRUE(fresh) << "level " << n << " has the chain of level " << it->second << ": " << chain.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Levels, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace content_test
