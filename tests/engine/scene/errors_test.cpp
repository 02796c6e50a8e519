/*
 * Gives faulty scene texts to SceneLoader::LoadText, which must return null and describe the
 * faults in the LoadErrors passed to it. A table checks the first error of each text: its file,
 * line and a part of its reason. The other tests check that one load gathers all its errors, that
 * a failed load leaves the world as it was, and that aliases cannot expand without bound.
 */
#include "engine/scene/scene_loader.h"
#include "scene_test_types.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace scene_test {
namespace {

using engine::LoadErrors;
using engine::SceneLoader;

// Builds a chain of `levels` objects with a Leaf below the last, so the depth is levels + 1:
// Nested(70) is 71 deep against a limit of 64. The indent grows by four because each child list
// sits two columns inside its `children` key, which is itself two inside the dash.
std::string Nested(int levels) {
  std::string s = "objects:\n";
  std::string indent = "  ";
  for (int i = 0; i < levels; ++i) {
    s += indent + "- name: L" + std::to_string(i) + "\n" + indent + "  children:\n";
    indent += "    ";
  }
  s += indent + "- name: Leaf\n";
  return s;
}

struct ErrorCase {
  const char* what;
  std::string yaml;
  std::string file;  // where the error is
  // Zero means that the line is not checked.
  int line;
  const char* reason;  // found in the reason
};

TEST(SceneErrors, EachErrorNamesFileLineAndReason) {
  const std::string head = "objects:\n  - name: A\n    components:\n      - type: Probe\n";
  const ErrorCase cases[] = {
      {"bad yaml", "objects:\n  - name: [A\n  - name: B\n", "bad.scene.yaml", 2, "'[' opened here is never closed"},
      {"unknown type", "objects:\n  - name: A\n    components: [{type: Nope}]\n", "bad.scene.yaml", 3,
       "unknown type 'Nope'"},
      {"unknown field", head + "        nope: 1\n", "bad.scene.yaml", 5, "Probe has no field 'nope'"},
      {"unknown method", head + "        onFire: {target: /A, call: Probe.Open}\n", "bad.scene.yaml", 5,
       "Probe has no method 'Open'"},
      {"unknown call type", head + "        onFire: {target: /A, call: Door.Open}\n", "bad.scene.yaml", 5,
       "unknown type 'Door'"},
      {"missing argument", head + "        onFire: {target: /A, call: Probe.Add}\n", "bad.scene.yaml", 5,
       "needs an argument"},
      {"path matches nothing", head + "        other: /A/Missing\n", "bad.scene.yaml", 5,
       "path '/A/Missing' matches nothing: no object 'Missing' under /A"},
      {"path without a start", head + "        other: A\n", "bad.scene.yaml", 5, "must start with /, ./ or ../"},
      {"no such component", head + "        light: /A\n", "bad.scene.yaml", 5, "/A has no Light component"},
      {"asset leaves assets/", head + "        tuning: asset:data/../../secret.asset.yaml\n", "bad.scene.yaml", 5,
       "leaves assets/"},
      {"absolute asset path", head + "        tuning: asset:/etc/x.asset.yaml\n", "bad.scene.yaml", 5,
       "must be relative"},
      {"template leaves assets/", "objects:\n  - template: ../x.template.yaml\n", "bad.scene.yaml", 2,
       "leaves assets/"},
      {"missing asset", head + "        tuning: asset:data/none.asset.yaml\n", "bad.scene.yaml", 5,
       "no asset 'data/none.asset.yaml'"},
      {"error inside an asset", head + "        tuning: asset:data/broken.asset.yaml\n", "data/broken.asset.yaml", 2,
       "Tuning has no field 'gravty'"},
      {"wrong asset type", "objects:\n  - name: A\n    components: [{type: Probe, tuning: asset:templates/t.template.yaml}]\n",
       "bad.scene.yaml", 3, "is a Template, not a Tuning"},
      {"bad number", head + "        count: lots\n", "bad.scene.yaml", 5, "expected a whole number, got 'lots'"},
      {"bad enum", head + "        mood: Sad\n", "bad.scene.yaml", 5, "unknown value 'Sad' of enum Mood (one of: Calm, Angry)"},
      {"unknown object key", "objects:\n  - nmae: A\n", "bad.scene.yaml", 2, "unknown key 'nmae'"},
      {"too deep", Nested(70), "bad.scene.yaml", 0, "objects nested deeper than 64 levels"},
  };
  for (const ErrorCase& c : cases) {
    // A new world and new asset files for each case, so nothing left by one failed load can change
    // the result of the next.
    SceneWorld sw;
    sw.assets.Write("data/broken.asset.yaml", "type: Tuning\ngravty: 1\n");
    sw.assets.Write("templates/t.template.yaml", "name: T\n");
    LoadErrors errors;
    EXPECT_EQ(SceneLoader::LoadText(sw.w.world(), c.yaml, "bad.scene.yaml", errors), nullptr) << c.what;
    ASSERT_FALSE(errors.empty()) << c.what;
    // Later errors may follow from the first, so only the first is compared. For a fault inside an
    // asset it must name the asset's file, not the scene that refers to it.
    const engine::LoadError& e = errors.front();
    EXPECT_EQ(e.file, c.file) << c.what << ": " << e.ToString();
    if (c.line > 0) {
      EXPECT_EQ(e.line, c.line) << c.what << ": " << e.ToString();
    }
    // Checked even where the expected line is 0: each of these errors has to point at a place in
    // the text.
    EXPECT_GT(e.column, 0) << c.what << ": " << e.ToString();
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.what << ": " << e.ToString();
  }
}

TEST(SceneErrors, EveryErrorOfAFileIsReported) {
  SceneWorld sw;
  LoadErrors errors;
  EXPECT_EQ(SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: A
    components: [{type: Nope}, {type: Probe, count: x, other: /B}]
  - name: C
    layer: 40
)", "many.scene.yaml", errors), nullptr);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].line, 4);
  EXPECT_EQ(errors[2].line, 6);
  EXPECT_NE(errors[2].reason.find("layer 40 is outside 0-31"), std::string::npos);
  EXPECT_NE(errors[3].reason.find("'/B' matches nothing"), std::string::npos);
}

TEST(SceneErrors, AFailedLoadLeavesTheRunningSceneUntouched) {
  SceneWorld sw;
  engine::GameObject& keep = sw.w.Make("Keep");
  keep.AddComponent<Probe>();
  // Lets Keep get through its own creation hooks before the journal is cleared, so that anything
  // found there later comes from the failed load.
  sw.w.Step();
  Probe::Journal().clear();
  const std::size_t scenes = sw.w->scenes().size();
  LoadErrors errors;
  // X is valid and comes before the faulty Y, so this also covers objects that were read before
  // the error turned up.
  EXPECT_EQ(SceneLoader::LoadText(sw.w.world(), "objects:\n  - name: X\n    components: [{type: Probe}]\n  - name: Y\n    components: [{type: Nope}]\n",
                                  "half.scene.yaml", errors),
            nullptr);
  // One more frame, so that hooks merely put off by the load would show up in the journal too.
  sw.w.Step();
  EXPECT_EQ(sw.w->scenes().size(), scenes);
  EXPECT_EQ(sw.w->activeScene(), &sw.w.scene());
  EXPECT_EQ(sw.w->Find("X"), nullptr);
  EXPECT_TRUE(keep.activeInHierarchy());
  EXPECT_TRUE(Probe::Journal().empty());  // nothing of the bad file ever ran
}

TEST(SceneErrors, HugeAliasExpansionIsRefused) {
  std::string yaml = "a0: &a0 [x, x, x, x, x, x, x, x]\n";
  // Each line repeats the previous list four times: from 8 values in a0, a11 would reach 8 * 4^11,
  // about 33 million, from twelve short lines. It is only 12 lists deep, so the limit on values
  // has to catch it, not the one on depth.
  for (int i = 1; i < 12; ++i) yaml += fmt::format("a{0}: &a{0} [*a{1}, *a{1}, *a{1}, *a{1}]\n", i, i - 1);
  SceneWorld sw;
  LoadErrors errors;
  EXPECT_EQ(SceneLoader::LoadText(sw.w.world(), yaml, "bomb.scene.yaml", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].reason.find("too many values"), std::string::npos) << errors[0].ToString();
}

}  // namespace
}  // namespace scene_test
