/*
 * Writes a small tree of asset files, good and broken, and runs SceneChecker::Check on them one by
 * one, comparing the first error's file, line and reason with a table. It also makes sure that
 * checking leaves the probe components' journal empty.
 */
#include "engine/scene/scene_checker.h"
#include "scene_test_types.h"

#include <gtest/gtest.h>

namespace scene_test {
namespace {

// Content checks of each kind of file: the errors found, with where they are.
TEST(SceneChecker, ChecksEveryKindOfFileWithoutRunningIt) {
  RegisterTestTypes();
  TempAssets a;
  // Lists a scene "gone" that is never written, which is the error expected of this file.
  a.Write("build.yaml", "scenes:\n  - {name: menu, path: scenes/menu.scene.yaml}\n  - {name: gone, path: scenes/gone.scene.yaml}\n");
  a.Write("scenes/menu.scene.yaml", "objects:\n  - name: A\n    components: [{type: Probe, count: 2}]\n");
  a.Write("scenes/bad.scene.yaml", "objects:\n  - name: A\n    components: [{type: Probe, onFire: {target: /A, call: Probe.Nope}}]\n");
  a.Write("templates/ok.template.yaml", "name: T\nchildren: [{name: C}]\ncomponents: [{type: Probe, other: /C}]\n");
  a.Write("templates/bad.template.yaml", "name: T\ncomponents: [{type: Probe, other: /Nope}]\n");
  a.Write("data/bad.asset.yaml", "type: Tuning\nlevels: 3\n");
  // Refers to a file written just after it; the order doesn't matter, as checking starts once the
  // whole tree is in place.
  a.Write("data/ok.asset.yaml", "type: Tuning\nlevels: [a]\nfallback: asset:data/ok2.asset.yaml\n");
  a.Write("data/ok2.asset.yaml", "type: Tuning\n");
  a.Write("notes.txt", "hello\n");
  struct Case {
    std::string file;
    int line;           // of the first error; -1 for none
    const char* reason;
  };
  const Case cases[] = {
      {"build.yaml", 0, "no file scenes/gone.scene.yaml"},
      {"scenes/menu.scene.yaml", -1, ""},
      {"scenes/bad.scene.yaml", 3, "Probe has no method 'Nope'"},
      {"templates/ok.template.yaml", -1, ""},
      {"templates/bad.template.yaml", 2, "'/Nope' matches nothing"},
      {"data/ok.asset.yaml", -1, ""},
      {"data/bad.asset.yaml", 2, "expected a list of string"},
      {"notes.txt", 0, "unknown kind of file"},
      {"missing.scene.yaml", 0, "cannot read the file"},
  };
  // The journal is shared between probes, so entries left by earlier tests would spoil the last
  // check.
  Probe::Journal().clear();
  for (const Case& c : cases) {
    const auto path = a.root() / c.file;
    const engine::LoadErrors errors = engine::SceneChecker::Check(path, a.root());
    if (c.line < 0) {
      EXPECT_TRUE(errors.empty()) << c.file << ": " << errors.front().ToString();
      continue;
    }
    ASSERT_FALSE(errors.empty()) << c.file;
    // Only the first error is compared, and its reason only as a substring, so further errors or a
    // longer message don't fail the case.
    EXPECT_EQ(errors[0].file, path.generic_string()) << c.file;
    EXPECT_EQ(errors[0].line, c.line) << errors[0].ToString();
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].ToString();
  }
  EXPECT_TRUE(Probe::Journal().empty());  // nothing was activated
}

}  // namespace
}  // namespace scene_test
