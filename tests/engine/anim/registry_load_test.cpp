// Controllers, clips and timelines are plain registered data: written field by field through
// the registry, as the asset loader does, they play with no further code.
#include "anim_fixtures.h"
#include "engine/anim/cutscene_player.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

using engine::FieldInfo;
using engine::TypeInfo;
using engine::Value;

// The registry's view of one instance (an object, or a record inside a list).
struct Writer {
  // Must point at an instance of `type`: the pair is handed to the registry as a bare address.
  void* instance;
  const TypeInfo* type;

  const FieldInfo& Field(const char* name) const {
    const FieldInfo* f = type->FindField(name);
    // Throws because a reference has to be returned; the test framework reports the exception as a
    // failure of the running test.
    if (!f) throw std::runtime_error(std::string("no field ") + name + " on " + type->name);
    return *f;
  }
  Writer& Set(const char* name, const Value& v) {
    // A refused value fails the test but does not end it, and the message names the type and
    // field. Returning the writer lets calls be chained.
    EXPECT_TRUE(Field(name).SetValue(instance, v)) << type->name << "." << name;
    return *this;
  }
  // Appends a record to a list field and returns it.
  Writer Append(const char* name) const {
    const FieldInfo& f = Field(name);
    void* list = f.address(instance);
    std::size_t n = f.type->listSize(list);
    // Growing a list may move its elements, so finish with a Writer from an earlier Append before
    // appending to the same list again. Appending to a list nested inside the record leaves the
    // record where it is.
    f.type->listResize(list, n + 1);
    return {f.type->listAt(list, n), f.type->element->refType};
  }
  // A plain string has no named fields for Set to reach, so the new element is written through a
  // cast. The field must be a list of std::string, as the cast is unchecked.
  void AppendString(const char* name, const std::string& s) const {
    const FieldInfo& f = Field(name);
    void* list = f.address(instance);
    std::size_t n = f.type->listSize(list);
    f.type->listResize(list, n + 1);
    *static_cast<std::string*>(f.type->listAt(list, n)) = s;
  }
};

// Makes an asset by its registered name and passes ownership to the caller. The downcast is
// unchecked, so T must be the type that typeName stands for.
template <typename T>
std::unique_ptr<T> Create(const char* typeName) {
  const TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
  EXPECT_NE(type, nullptr) << typeName;
  EXPECT_TRUE(type->isAsset);
  return std::unique_ptr<T>(static_cast<T*>(type->create().release()));
}

// The cast fixes the stored address as that of the Object base before it turns into void*, and
// GetType supplies the object's runtime type.
Writer Of(engine::Object& o) { return {static_cast<engine::Object*>(&o), &o.GetType()}; }

TEST(RegistryLoadTest, ControllerAndClipWrittenByName) {
  testing_support::TestWorld w;
  anim_test::RegisterTestTypes();
  auto clip = Create<engine::AnimationClip>("AnimationClip");
  Writer c = Of(*clip);
  c.Set("length", 1.f);
  Writer curve = c.Append("curves");
  // The path is relative to the animator's object, so "Lid" finds the child of Chest created
  // below.
  curve.Set("path", std::string("Lid")).Set("field", std::string("localEulerAngles"));
  curve.Append("keys").Set("time", 0.f).Set("vector", glm::vec4(0.f));
  curve.Append("keys").Set("time", 1.f).Set("vector", glm::vec4(90, 0, 0, 0));
  c.Append("events").Set("time", 1.f).Set("function", std::string("Say")).Set("stringParameter", std::string("open"));

  auto controller = Create<engine::AnimatorController>("AnimatorController");
  Writer k = Of(*controller);
  // Enum fields accept the name of the value as a string, here and for "If" and "Hold" further on.
  k.Append("parameters").Set("name", std::string("open")).Set("type", std::string("Bool"));
  k.Append("states").Set("name", std::string("Closed"));
  Writer opening = k.Append("states");
  // The clip goes in as a reference to the base Object, while the controller's field refers to a
  // clip; the registry has to bridge the two.
  opening.Set("name", std::string("Opening")).Set("clip", Value(engine::Ref<engine::Object>(clip.get())));
  opening.AppendString("behaviours", "StateLog");
  Writer t = k.Append("transitions");
  t.Set("from", std::string("Closed")).Set("to", std::string("Opening"));
  t.Append("conditions").Set("parameter", std::string("open")).Set("mode", std::string("If"));
  k.Set("defaultState", std::string("Closed"));

  engine::GameObject& chest = w.Make("Chest");
  engine::GameObject& lid = w.Make("Lid", &chest);
  auto& rec = chest.AddComponent<anim_test::EventRecorder>();
  auto& animator = chest.AddComponent<engine::Animator>();
  animator.controller = controller.get();
  w.Step();
  EXPECT_EQ(animator.currentStateName(), "Closed");
  animator.SetBool("open", true);
  // Long enough for the one-second clip to reach its last key, where the lid stands at 90 degrees
  // and the event at 1 s has fired once.
  w.Step(11);
  EXPECT_EQ(animator.currentStateName(), "Opening");
  EXPECT_NEAR(lid.transform().localEulerAngles().x, 90.f, 1e-3f);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"Say open"}));
  // The state held just the string "StateLog"; the animator built the instance from it. Its `out`
  // is null, so it logs nothing here.
  EXPECT_NE(animator.GetBehaviour<anim_test::StateLog>(), nullptr) << "made from its registered name";
  EXPECT_TRUE(w.log().errors().empty());
}

TEST(RegistryLoadTest, TimelineWrittenByName) {
  testing_support::TestWorld w;
  anim_test::RegisterTestTypes();
  auto timeline = Create<engine::CutsceneTimeline>("CutsceneTimeline");
  Writer tl = Of(*timeline);
  // The timeline's length is not written, and the activation must still run its full course.
  Writer track = tl.Append("tracks");
  track.Set("kind", std::string("Activation")).Set("target", std::string("/Ghost"));
  track.Append("activations").Set("start", 0.5).Set("end", 1.0);
  engine::GameObject& ghost = w.Make("Ghost");
  engine::GameObject& director = w.Make("Director");
  director.SetActive(false);
  auto& player = director.AddComponent<engine::CutscenePlayer>();
  // A component is written the same way as an asset. Both fields must be set before the activation
  // below starts playback.
  Of(player).Set("timeline", Value(engine::Ref<engine::Object>(timeline.get()))).Set("wrapMode", std::string("Hold"));
  director.SetActive(true);
  // Checked without a step: activation applies the state at 0 s at once, and the ghost's span
  // begins at 0.5 s.
  EXPECT_FALSE(ghost.activeSelf());
  w.Step(6);
  EXPECT_TRUE(ghost.activeSelf());
  // Now past the end of the span at 1 s, so the ghost is hidden again.
  w.Step(10);
  EXPECT_FALSE(ghost.activeSelf());
  EXPECT_TRUE(player.isPlaying()) << "hold keeps playing at the end";
}

}  // namespace
