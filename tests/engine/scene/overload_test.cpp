// Methods with an argument of each kind hooks pass, and overloads of one name chosen by kind:
// bound from scene files, checked like `vesk --check` checks them, called by message and by name.
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/scene/scene_checker.h"
#include "engine/scene/scene_loader.h"
#include "scene_test_types.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace scene_test {
namespace {

using engine::LoadErrors;
using engine::SceneLoader;

// Run is 3, not 1, so a result of SetPace(3) proves that the name was turned into the enumerator's
// value and not into its position in the registered list.
enum class Pace { Walk = 0, Run = 3 };

// Holds both ends of a binding: the hooks are the sources, one for each argument kind, and the
// methods are the targets. A method only appends its name and argument to Calls(), so the recorded
// text tells which overload ran and with what value.
class Switch : public engine::Behaviour {
  VESK_TYPE(Switch, engine::Behaviour)
 public:
  engine::Hook<> onPress;
  engine::Hook<bool> onToggle;
  engine::Hook<float> onSlide;
  engine::Hook<int> onCount;
  engine::Hook<glm::vec2> onScroll;
  engine::Hook<std::string> onText;

  // One list for every instance, BigSwitch included, so calls on different objects end up in a
  // single sequence. It outlives the test that filled it, which is why it is cleared before calls
  // are compared.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  void Toggle() { Calls().push_back("Toggle()"); }
  void Toggle(bool isOn) { Calls().push_back(fmt::format("Toggle({})", isOn)); }
  void Play() { Calls().push_back("Play()"); }
  void Play(float timeToStart) { Calls().push_back(fmt::format("Play({})", timeToStart)); }
  void LoadScene(int index) { Calls().push_back(fmt::format("LoadScene({})", index)); }
  // The added quotes keep text apart from a number: the string 7 is recorded as LoadScene("7"),
  // the integer as LoadScene(7).
  void LoadScene(const std::string& name) { Calls().push_back("LoadScene(\"" + name + "\")"); }
  void Scroll(glm::vec2 at) { Calls().push_back(fmt::format("Scroll({}, {})", at.x, at.y)); }
  void SetPace(Pace p) { Calls().push_back(fmt::format("SetPace({})", static_cast<int>(p))); }
  void Aim(glm::vec3 at) { Calls().push_back(fmt::format("Aim({}, {}, {})", at.x, at.y, at.z)); }
};

// A derived type's overload of a kind hides the base's; the others stay visible.
class BigSwitch : public Switch {
  VESK_TYPE(BigSwitch, Switch)
 public:
  // In C++ this declaration hides both Toggle overloads of Switch, so on a BigSwitch the bool one
  // is reached through the method registered for the base.
  void Toggle() { Calls().push_back("BigToggle()"); }
};

// Must run before a scene, a check or a message uses Switch by name. Overload<...> selects a
// member by its parameter list, since &Switch::Toggle alone would be ambiguous. Each test here
// calls this, so the same types are registered repeatedly in one process.
void RegisterSwitch() {
  using engine::Overload;
  // Needed here because two of the tests create no SceneWorld, whose constructor would otherwise
  // register the shared types.
  RegisterTestTypes();
  engine::RegisterEnum<Pace>("Pace", {{"Walk", Pace::Walk}, {"Run", Pace::Run}});
  engine::Register<Switch>()
      .Field("onPress", &Switch::onPress)
      .Field("onToggle", &Switch::onToggle)
      .Field("onSlide", &Switch::onSlide)
      .Field("onCount", &Switch::onCount)
      .Field("onScroll", &Switch::onScroll)
      .Field("onText", &Switch::onText)
      .Method("Toggle", Overload<>(&Switch::Toggle))
      .Method("Toggle", Overload<bool>(&Switch::Toggle))
      .Method("Play", Overload<>(&Switch::Play))
      .Method("Play", Overload<float>(&Switch::Play))
      .Method("LoadScene", Overload<int>(&Switch::LoadScene))
      .Method("LoadScene", Overload<const std::string&>(&Switch::LoadScene))
      .Method("Scroll", &Switch::Scroll)
      .Method("SetPace", &Switch::SetPace)
      .Method("Aim", &Switch::Aim);
  // Only the version without an argument is registered for BigSwitch. A binding with `arg: false`
  // therefore has to find Toggle(bool) through Switch, and is recorded as Toggle(false) and not as
  // BigToggle().
  engine::Register<BigSwitch>().Method("Toggle", Overload<>(&BigSwitch::Toggle));
}

TEST(MethodOverloads, SceneBindingsChooseTheOverloadByArgumentKind) {
  RegisterSwitch();
  SceneWorld sw;
  LoadErrors errors;
  // The YAML form of `arg` decides its kind: 2 is a number and picks LoadScene(int), while Menu
  // and the quoted "7" are text and pick the string overload. An enum accepts a name or a number,
  // so Run gives 3 and 0 gives 0. A vector written as a map may omit a component: {x: 1, z: 2}
  // arrives as (1, 0, 2). The targets T and B are declared after the bindings that name them.
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: UI
    components:
      - type: Switch
        onPress:
          - {target: /T, call: Switch.Toggle}
          - {target: /T, call: Switch.Toggle, arg: true}
          - {target: /T, call: Switch.Play}
          - {target: /T, call: Switch.Play, arg: 0.5}
          - {target: /T, call: Switch.LoadScene, arg: 2}
          - {target: /T, call: Switch.LoadScene, arg: Menu}
          - {target: /T, call: Switch.LoadScene, arg: "7"}
          - {target: /T, call: Switch.SetPace, arg: Run}
          - {target: /T, call: Switch.SetPace, arg: 0}
          - {target: /T, call: Switch.Scroll, arg: [0.25, 1]}
          - {target: /T, call: Switch.Aim, arg: {x: 1, z: 2}}
          - {target: /B, call: BigSwitch.Toggle}
          - {target: /B, call: BigSwitch.Toggle, arg: false}
        onToggle: [{target: /T, call: Switch.Toggle}, {target: /T, call: Switch.Play}]
        onSlide: {target: /T, call: Switch.Play}
        onCount: [{target: /T, call: Switch.LoadScene}, {target: /T, call: Switch.SetPace}]
        onScroll: {target: /T, call: Switch.Scroll}
        onText: {target: /T, call: Switch.LoadScene}
  - name: T
    components: [{type: Switch}]
  - name: B
    components: [{type: BigSwitch}]
)", "overloads.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  auto* ui = scene->roots()[0]->GetComponent<Switch>();
  struct Case {
    std::function<void()> fire;
    std::vector<std::string> calls;
  };
  // The expected calls stand in the order the bindings are written; onPress has 13 bindings and so
  // 13 entries. The onCount case also shows an int from the hook reaching an enum method, 3
  // becoming SetPace(3).
  const Case cases[] = {
      {[&] { ui->onPress.Invoke(); },
       {"Toggle()", "Toggle(true)", "Play()", "Play(0.5)", "LoadScene(2)", "LoadScene(\"Menu\")", "LoadScene(\"7\")",
        "SetPace(3)", "SetPace(0)", "Scroll(0.25, 1)", "Aim(1, 0, 2)", "BigToggle()", "Toggle(false)"}},
      // Without a written argument the hook's value picks the overload; one that takes nothing
      // drops it.
      {[&] { ui->onToggle.Invoke(true); }, {"Toggle(true)", "Play()"}},
      {[&] { ui->onSlide.Invoke(1.5f); }, {"Play(1.5)"}},
      {[&] { ui->onCount.Invoke(3); }, {"LoadScene(3)", "SetPace(3)"}},
      {[&] { ui->onScroll.Invoke(glm::vec2(0.f, 0.75f)); }, {"Scroll(0, 0.75)"}},
      {[&] { ui->onText.Invoke("Level"); }, {"LoadScene(\"Level\")"}},
  };
  for (const Case& c : cases) {
    // Cleared for each hook, so the comparison of the whole list also catches an extra, missing or
    // reordered call.
    Switch::Calls().clear();
    c.fire();
    EXPECT_EQ(Switch::Calls(), c.calls);
  }
}

// What `vesk --check` reports for a binding whose argument kind fits no overload: the file, the
// line of the offending entry and why.
TEST(MethodOverloads, CheckRefusesAWrongArgumentKindWithItsLine) {
  RegisterSwitch();
  TempAssets a;
  const std::string head = "objects:\n  - name: T\n    components:\n      - type: Switch\n";
  struct Case {
    const char* what;
    std::string binding;  // written on line 5
    const char* reason;
  };
  // Reasons are matched as substrings. Where a name has several overloads the message must list
  // every accepted kind, as in "takes int, string" for LoadScene and "it takes nothing, float" for
  // Play.
  const Case cases[] = {
      {"a 2-vector into a float hook's method", "onSlide: {target: /T, call: Switch.Scroll}",
       "Switch.Scroll takes vector2, but the hook passes a float"},
      {"text into an enum method", "onText: {target: /T, call: Switch.SetPace}",
       "Switch.SetPace takes enum, but the hook passes a string"},
      {"a float hook into int or text", "onSlide: {target: /T, call: Switch.LoadScene}",
       "takes int, string, but the hook passes a float"},
      {"a list into either LoadScene", "onPress: {target: /T, call: Switch.LoadScene, arg: [1, 2]}",
       "no overload takes"},
      {"words into Play", "onPress: {target: /T, call: Switch.Play, arg: soon}", "it takes nothing, float"},
      {"an unknown enum name", "onPress: {target: /T, call: Switch.SetPace, arg: Crawl}",
       "unknown value 'Crawl' of enum Pace"},
      {"a vector of three for a 2-vector", "onPress: {target: /T, call: Switch.Scroll, arg: [1, 2, 3]}",
       "expected 2 numbers, got 3"},
      {"no argument where the hook passes none", "onPress: {target: /T, call: Switch.Scroll}",
       "needs an argument"},
  };
  for (const Case& c : cases) {
    // The eight spaces line the binding up with `type`, making it a key of the same component.
    // Each case overwrites the same file.
    a.Write("scenes/bad.scene.yaml", head + "        " + c.binding + "\n");
    const LoadErrors errors = engine::SceneChecker::Check(a.root() / "scenes/bad.scene.yaml", a.root());
    // Exactly one error: a bad binding must not bring follow-up errors with it, and the lines
    // below read errors[0].
    ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << Describe(errors);
    EXPECT_EQ(errors[0].line, 5) << c.what << ": " << errors[0].ToString();
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << c.what << ": " << errors[0].ToString();
  }
}

TEST(MethodOverloads, MessagesAndDelayedCallsChooseByTheValueTheyCarry) {
  RegisterSwitch();
  testing_support::TestWorld w;
  auto& go = w.Make("S");
  auto& s = go.AddComponent<Switch>();
  Switch::Calls().clear();
  // The empty value selects Toggle(). A result of 1 is expected from each message, even where two
  // overloads share the name.
  EXPECT_EQ(go.SendMessage("Toggle", {}), 1);
  EXPECT_EQ(go.SendMessage("Toggle", engine::Value(false)), 1);
  EXPECT_EQ(go.SendMessage("LoadScene", engine::Value(std::string("Menu"))), 1);
  EXPECT_EQ(go.SendMessage("LoadScene", engine::Value(4)), 1);
  EXPECT_EQ(go.SendMessage("Scroll", engine::Value(glm::vec2(1.f, 2.f))), 1);
  // A delayed call carries no value, so Play() is chosen over Play(float). With a delay of 0 it
  // has to have run by the end of the next step.
  s.Invoke("Play", 0.0);
  w.Step();
  EXPECT_EQ(Switch::Calls(), (std::vector<std::string>{"Toggle()", "Toggle(false)", "LoadScene(\"Menu\")",
                                                       "LoadScene(4)", "Scroll(1, 2)", "Play()"}));
}

}  // namespace
}  // namespace scene_test
