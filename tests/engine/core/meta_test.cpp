/*
 * Exercises the reflection layer and the hooks built on it, using one component, Everything, that
 * has a field or method for many supported kinds. The fixture registers the types, then tests look
 * up fields and methods by name and pass engine::Value objects through them, checking the real
 * members afterwards. Receiving methods write to a transcript, calls, so tests can see which were
 * reached, with what argument and in what order. Failures inside callbacks are checked through the
 * log that TestWorld captures.
 */
#include "support/test_world.h"

#include "engine/core/asset.h"
#include "engine/core/hook.h"
#include "engine/core/type_builder.h"

#include <gtest/gtest.h>

using engine::Value;
using testing_support::TestWorld;

namespace {

// Scared is 3 rather than 1, so a conversion that used the position in the registered list instead
// of the enum's number would fail the tests.
enum class Mood { Calm = 0, Scared = 3 };

struct Point {
  VESK_RECORD(Point)
  int x = 0;
  float weight = 0;
};

class Level : public engine::Asset {
  VESK_TYPE(Level, engine::Asset)
};

// The list and record fields use plain element types, and peer refers to the class itself, which
// exercises a reference to a type from within its own declaration.
class Everything : public engine::Behaviour {
  VESK_TYPE(Everything, engine::Behaviour)
 public:
  bool b = false;
  int i = 0;
  float f = 0;
  double d = 0;
  std::string s;
  glm::vec2 v2{};
  glm::vec3 v3{};
  glm::vec4 v4{};
  // Identity rotation, with w given first.
  glm::quat q{1, 0, 0, 0};
  engine::Color color;
  Mood mood = Mood::Calm;
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Transform> transformRef;
  engine::Ref<Everything> peer;
  engine::Ref<Level> level;
  std::vector<int> numbers;
  std::vector<Point> points;
  engine::Hook<> onDone;
  engine::Hook<float> onValue;

  Mood GetMood() const { return mood; }
  // Logs the call so that a test can tell a write through the property from a direct write to the
  // mood field.
  void SetMood(Mood m) {
    mood = m;
    calls.push_back("SetMood");
  }

  // Transcript of the calls received, in order; SetMood adds to it as well as the methods below.
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void TakeBool(bool v) { calls.push_back(v ? "bool:true" : "bool:false"); }
  void TakeInt(int v) { calls.push_back("int:" + std::to_string(v)); }
  // std::to_string prints six decimals, so 0.5 is logged as "float:0.500000".
  void TakeFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
  void TakeString(const std::string& v) { calls.push_back("string:" + v); }
  // Takes a raw pointer where TakePeer takes a Ref, so both ways of declaring an object parameter
  // are covered. Null is logged as "null".
  void TakeObject(engine::GameObject* o) { calls.push_back("object:" + (o ? o->name() : std::string("null"))); }
  void TakePeer(engine::Ref<Everything> p) { calls.push_back("peer:" + (p ? p->name() : std::string("null"))); }
};

// Runs before each MetaTest test, so registering the same types again in one process has to work.
// mood is exposed twice, as a plain field and as a property with a setter.
void RegisterFixtures() {
  engine::RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Scared", Mood::Scared}});
  engine::Register<Point>().Field("x", &Point::x).Field("weight", &Point::weight);
  engine::Register<Level>();
  engine::Register<Everything>()
      .Field("b", &Everything::b).Field("i", &Everything::i).Field("f", &Everything::f)
      .Field("d", &Everything::d).Field("s", &Everything::s).Field("v2", &Everything::v2)
      .Field("v3", &Everything::v3).Field("v4", &Everything::v4).Field("q", &Everything::q)
      .Field("color", &Everything::color).Field("mood", &Everything::mood)
      .Field("object", &Everything::object).Field("transformRef", &Everything::transformRef)
      .Field("peer", &Everything::peer).Field("level", &Everything::level)
      .Field("numbers", &Everything::numbers).Field("points", &Everything::points)
      .Property("moodProperty", &Everything::GetMood, &Everything::SetMood)
      .Field("onDone", &Everything::onDone).Field("onValue", &Everything::onValue)
      .Method("Ping", &Everything::Ping).Method("TakeBool", &Everything::TakeBool)
      .Method("TakeInt", &Everything::TakeInt).Method("TakeFloat", &Everything::TakeFloat)
      .Method("TakeString", &Everything::TakeString).Method("TakeObject", &Everything::TakeObject)
      .Method("TakePeer", &Everything::TakePeer);
}

// Gives each test a new world with two Everything components on separate objects: e is the one
// being edited, other is a reference target. Both pointers are owned by the world.
struct MetaTest : ::testing::Test {
  void SetUp() override {
    RegisterFixtures();
    e = &w.Make("E").AddComponent<Everything>();
    other = &w.Make("Other").AddComponent<Everything>();
  }
  // Looks up a field that must exist on Everything or one of its bases. EXPECT is used because
  // ASSERT needs a function returning void.
  const engine::FieldInfo& F(const char* name) {
    const engine::FieldInfo* f = Everything::StaticType().FindField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }
  // A void* loses its static type, so the accessors have to be given the address as an Object*.
  // The cast comes before the conversion to void* because a base subobject need not share the
  // address of the whole object.
  void* self() { return static_cast<engine::Object*>(e); }
  TestWorld w;
  Everything* e;
  Everything* other;
};

TEST_F(MetaTest, TypesAreFoundByNameWithTheirAncestry) {
  const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find("Everything");
  ASSERT_EQ(t, &Everything::StaticType());
  EXPECT_TRUE(t->isComponent);
  EXPECT_TRUE(t->IsA(engine::Behaviour::StaticType()));
  // Ancestry goes one way: Everything is a Behaviour, but Behaviour is not an Everything.
  EXPECT_FALSE(engine::Behaviour::StaticType().IsA(*t));
  EXPECT_NE(t->FindField("enabled"), nullptr) << "fields of bases are found";
  EXPECT_EQ(t->FindField("nope"), nullptr);
  EXPECT_TRUE(engine::TypeOf<Point>().isRecord);
  EXPECT_TRUE(engine::TypeOf<Level>().isAsset);
  // The factory result is checked by its dynamic type, since the pointer it returns need not be
  // typed as Everything.
  auto made = t->create();
  EXPECT_NE(dynamic_cast<Everything*>(made.get()), nullptr);
}

TEST_F(MetaTest, ScalarFieldsRoundTripThroughValues) {
  Level level;
  // References are passed as Ref<Object> whatever the field's own type, and the setter narrows
  // them. The enum is passed as its number. "enabled" comes from a base class.
  const std::pair<const char*, Value> cases[] = {
      {"b", true},
      {"i", -42},
      {"f", 2.5f},
      {"d", 1e300},
      {"s", std::string("hello")},
      {"v2", glm::vec2(1, 2)},
      {"v3", glm::vec3(1, 2, 3)},
      {"v4", glm::vec4(1, 2, 3, 4)},
      {"q", glm::quat(0, 1, 0, 0)},
      {"color", engine::Color{0.5f, 0.25f, 0.f, 1.f}},
      {"mood", 3},
      {"object", engine::Ref<engine::Object>(&other->gameObject())},
      {"transformRef", engine::Ref<engine::Object>(&other->transform())},
      {"peer", engine::Ref<engine::Object>(other)},
      {"level", engine::Ref<engine::Object>(&level)},
      {"enabled", false},
  };
  // Both directions are checked against the same value, so a setter that stores something else or
  // a getter that returns another kind shows up under the field's name.
  for (const auto& [name, value] : cases) {
    const auto& f = F(name);
    EXPECT_TRUE(f.SetValue(self(), value)) << name;
    EXPECT_EQ(f.GetValue(self()), value) << name;
  }
  EXPECT_EQ(e->mood, Mood::Scared);
  EXPECT_EQ(e->peer.get(), other);
  EXPECT_FALSE(e->enabled()) << "properties go through their setter";
  // Enums also accept a registered name, though they read back as a number: "Scared" returns
  // Value(3) below.
  EXPECT_TRUE(F("mood").SetValue(self(), std::string("Calm")));
  EXPECT_EQ(e->mood, Mood::Calm);
  EXPECT_TRUE(F("moodProperty").SetValue(self(), std::string("Scared")));
  EXPECT_EQ(F("moodProperty").GetValue(self()), Value(3));
  EXPECT_FALSE(F("moodProperty").SetValue(self(), std::string("Angry")));
  // A single entry is expected: the two writes to mood bypass the setter, "Scared" goes through
  // it, and "Angry" is refused before reaching it.
  EXPECT_EQ(e->calls, (std::vector<std::string>{"SetMood"})) << "enum properties go through their setter";
}

TEST_F(MetaTest, MismatchedValuesAreRefused) {
  EXPECT_FALSE(F("i").SetValue(self(), std::string("x")));
  EXPECT_FALSE(F("mood").SetValue(self(), std::string("Angry")));
  EXPECT_FALSE(F("peer").SetValue(self(), engine::Ref<engine::Object>(&other->gameObject())))
      << "an object is not an Everything component";
  // A single number is not spread over the components of a vector.
  EXPECT_FALSE(F("v3").SetValue(self(), 1.f));
  EXPECT_TRUE(F("f").SetValue(self(), 3)) << "ints widen to floats";
  EXPECT_FLOAT_EQ(e->f, 3.f);
}

// Lists have no Value form here. The field gives the address of the vector, and the type's
// listResize and listAt work on that address without knowing the element type at the call.
TEST_F(MetaTest, ListsAndRecordsAreReachedThroughTheirAddress) {
  const auto& numbers = F("numbers");
  ASSERT_EQ(numbers.type->kind, engine::FieldKind::List);
  // This points at the vector itself, not its elements, so it stays valid across listResize;
  // element pointers must be fetched after the resize, which may move the storage.
  void* list = numbers.address(self());
  numbers.type->listResize(list, 3);
  *static_cast<int*>(numbers.type->listAt(list, 2)) = 7;
  // Elements made by the resize are zero, so only index 2 differs.
  EXPECT_EQ(e->numbers, (std::vector<int>{0, 0, 7}));

  const auto& points = F("points");
  ASSERT_EQ(points.type->element->kind, engine::FieldKind::Record);
  void* plist = points.address(self());
  points.type->listResize(plist, 1);
  void* p0 = points.type->listAt(plist, 0);
  // A record element has its own TypeInfo, and its fields take the element's address where
  // component fields take self().
  const engine::TypeInfo& pt = *points.type->element->refType;
  EXPECT_TRUE(pt.FindField("x")->SetValue(p0, 5));
  EXPECT_TRUE(pt.FindField("weight")->SetValue(p0, 0.5f));
  EXPECT_EQ(e->points[0].x, 5);
  EXPECT_FLOAT_EQ(e->points[0].weight, 0.5f);

  EXPECT_EQ(F("onValue").type->kind, engine::FieldKind::Hook);
  EXPECT_EQ(F("onValue").type->hookArg->kind, engine::FieldKind::Float);
  // A hook without a parameter has a null hookArg, so code must test it before reading its kind.
  EXPECT_EQ(F("onDone").type->hookArg, nullptr);
}

TEST_F(MetaTest, MethodsAreCalledByNameWithEveryArgumentKind) {
  // The order matters, because the transcript is compared as a whole. The last case passes an
  // empty Value, which reaches an object parameter as null.
  const std::pair<const char*, Value> cases[] = {
      {"Ping", {}},
      {"TakeBool", true},
      {"TakeInt", 7},
      {"TakeFloat", 0.5f},
      {"TakeString", std::string("hi")},
      {"TakeObject", engine::Ref<engine::Object>(&other->gameObject())},
      {"TakePeer", engine::Ref<engine::Object>(other)},
      {"TakeObject", Value{}},
  };
  for (const auto& [name, arg] : cases) {
    const engine::MethodInfo* m = Everything::StaticType().FindMethod(name);
    ASSERT_NE(m, nullptr) << name;
    m->call(*e, arg);
  }
  EXPECT_EQ(e->calls, (std::vector<std::string>{"Ping", "bool:true", "int:7", "float:0.500000", "string:hi",
                                                "object:Other", "peer:Other", "object:null"}));
  const engine::MethodInfo* peer = Everything::StaticType().FindMethod("TakePeer");
  EXPECT_EQ(peer->arg, engine::ArgKind::Object);
  // The declared class is kept beside the general kind Object, which is what lets the call below
  // refuse a GameObject.
  EXPECT_EQ(peer->argType, &Everything::StaticType());
  // A wrong type throws instead of arriving as null, so a direct caller has to be ready for the
  // exception.
  EXPECT_THROW(peer->call(*e, engine::Ref<engine::Object>(&other->gameObject())), std::invalid_argument);
}

TEST_F(MetaTest, SendMessageReachesEveryComponentThatHasTheMethod) {
  auto& second = e->gameObject().AddComponent<Everything>();
  // The result is the number of components that have the method, here both Everything components
  // on the object.
  EXPECT_EQ(e->gameObject().SendMessage("TakeInt", 3), 2);
  EXPECT_EQ(e->calls, (std::vector<std::string>{"int:3"}));
  EXPECT_EQ(second.calls, (std::vector<std::string>{"int:3"}));
  EXPECT_EQ(e->gameObject().SendMessage("Unknown"), 0);
  // Receivers whose call failed are still counted: the result is 2 although neither ran TakeInt.
  // The exception from the call becomes a log entry, one for each of them.
  EXPECT_EQ(e->gameObject().SendMessage("TakeInt", std::string("bad")), 2);
  EXPECT_EQ(w.log().errors().size(), 2u) << "a bad argument is a logged error per receiver";
}

// ---- hooks ---------------------------------------------------------------------------------

TEST_F(MetaTest, HookCallsBindingsThenListenersInOrder) {
  std::vector<std::string> order;
  engine::Hook<> hook;
  // A binding holds the target, the method, a fixed argument and a text used in messages. An empty
  // Value means that no argument is fixed.
  hook.AddBinding({engine::Ref<engine::Object>(other), Everything::StaticType().FindMethod("Ping"), {}, "Other.Ping"});
  hook.AddBinding({engine::Ref<engine::Object>(other), Everything::StaticType().FindMethod("TakeInt"), Value(5),
                   "Other.TakeInt"});
  hook.AddListener([&] { order.push_back("first"); });
  hook.AddListener([&] { order.push_back("second"); });
  hook.Invoke();
  EXPECT_EQ(other->calls, (std::vector<std::string>{"Ping", "int:5"}));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MetaTest, ListenersAddedOrRemovedDuringAnInvokeApplyNextTime) {
  engine::Hook<> hook;
  std::vector<std::string> order;
  // Declared before the first listener because that lambda captures it by reference; the real
  // token is filled in once the second listener is added.
  engine::ListenerToken second = 0;
  hook.AddListener([&] {
    order.push_back("a");
    hook.RemoveListener(second);
    hook.AddListener([&] { order.push_back("late"); });
  });
  second = hook.AddListener([&] { order.push_back("b"); });
  hook.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  order.clear();
  // The first invoke still ran "b" although "a" had just removed it. This one runs "a" and the
  // "late" added last time; the further "late" that "a" adds now has to wait again.
  hook.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "late"}));
}

TEST_F(MetaTest, ValueHooksPassTheirValueUnlessTheBindingFixesOne) {
  engine::Hook<float> hook;
  const auto* takeFloat = Everything::StaticType().FindMethod("TakeFloat");
  hook.AddBinding({engine::Ref<engine::Object>(other), takeFloat, {}, "dynamic"});
  // Invoke(0.25f) reaches the first binding as 0.25, while this one receives its own 1.0 whatever
  // value the hook is invoked with.
  hook.AddBinding({engine::Ref<engine::Object>(other), takeFloat, Value(1.f), "fixed"});
  float seen = 0;
  hook.AddListener([&](float v) { seen = v; });
  hook.Invoke(0.25f);
  EXPECT_EQ(other->calls, (std::vector<std::string>{"float:0.250000", "float:1.000000"}));
  EXPECT_FLOAT_EQ(seen, 0.25f);
}

TEST_F(MetaTest, ThrowingOrMissingHookCallbacksAreLoggedAndOthersRun) {
  engine::Hook<> hook;
  hook.SetLabel("/E Everything.onDone");
  auto& doomed = w.Make("Doomed").AddComponent<Everything>();
  hook.AddBinding({engine::Ref<engine::Object>(&doomed), Everything::StaticType().FindMethod("Ping"), {}, "/Doomed Everything.Ping"});
  // No step is needed for the target to count as gone: the Invoke below already reports this
  // binding as missing.
  engine::Destroy(doomed);
  hook.AddListener([] { throw std::runtime_error("listener broke"); });
  hook.AddListener([] { throw 7; });  // not a std::exception
  bool ran = false;
  hook.AddListener([&] { ran = true; });
  hook.Invoke();
  EXPECT_TRUE(ran);
  // One error each for the missing target, the runtime_error and the thrown int. The last listener
  // still runs after all three.
  ASSERT_EQ(w.log().errors().size(), 3u);
  EXPECT_EQ(w.log().CountContaining({"/E Everything.onDone", "/Doomed Everything.Ping", "missing"}), 1);
  EXPECT_EQ(w.log().CountContaining({"/E Everything.onDone", "listener", "listener broke"}), 1);
}

}  // namespace

namespace {
// A callback may unload the scene that owns the hook; the invoke must not touch the freed hook.
TEST(HookLifetimeTest, ACallbackThatFreesTheHooksOwnerEndsTheInvokeSafely) {
  struct Owner : engine::Behaviour {
    VESK_TYPE(Owner, engine::Behaviour)
    engine::Hook<> onFire;
  };
  TestWorld w;
  engine::Scene& level = w->CreateScene("Level", 1);
  auto& owner = w->CreateGameObjectIn(level, "Owner", nullptr).AddComponent<Owner>();
  w->ActivateScene(level);
  owner.onFire.SetLabel("/Owner Owner.onFire");
  // The first listener destroys the scene, and with it the component and the hook that is being
  // invoked.
  owner.onFire.AddListener([&] { w->UnloadScene(level); });
  // Captures nothing, so it can run after the owner is gone. Its logged error shows that both the
  // remaining listeners and the label outlast the hook.
  owner.onFire.AddListener([] { throw std::runtime_error("after the unload"); });
  owner.onFire.Invoke();
  // Only the log is examined from here on, as owner no longer refers to a live component.
  EXPECT_EQ(w.log().CountContaining({"/Owner Owner.onFire", "after the unload"}), 1);
}
}  // namespace
