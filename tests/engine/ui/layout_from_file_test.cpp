// Rectangles as scene files write them: a child fills its parent whatever the parent's pivot, a
// stretched rectangle without a size fills its anchors, and an image's kind is set by name.
#include "engine/scene/scene_loader.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace ui_testing {
namespace {

struct LayoutFromFileTest : UiFixture {
  engine::Scene* Load(const std::string& yaml) {
    engine::LoadErrors errors;
    engine::Scene* s = engine::SceneLoader::LoadText(w.world(), yaml, "layout.scene.yaml", errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    return s;
  }
  // Bottom-left and top-right world corners of the object at `path`.
  std::pair<glm::vec2, glm::vec2> Corners(const std::string& path) {
    engine::GameObject* o = w.world().Find(path);
    if (!o) {
      ADD_FAILURE() << "no " << path;
      return {};
    }
    const auto& c = RectOf(*o).GetWorldCorners();
    return {glm::vec2(c[0]), glm::vec2(c[2])};
  }
};

TEST_F(LayoutFromFileTest, AStretchedChildFillsItsParentWhateverThePivot) {
  // Parents 200 x 100, each placed by a different pivot; the children only write their anchors.
  const char* pivots[] = {"[0, 0]", "[0.5, 1]", "[1, 0]", "[0, 1]", "[0.5, 0.5]"};
  std::string yaml = "objects:\n";
  for (int i = 0; i < 5; ++i) {
    yaml += "  - name: P" + std::to_string(i) + "\n";
    yaml += "    rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: " + std::string(pivots[i]) +
            ", position: [300, 200], size: [200, 100]}\n";
    yaml += "    children:\n";
    yaml += "      - name: Fill\n        rect: {anchors: {min: [0, 0], max: [1, 1]}}\n";
    yaml += "      - name: Half\n        rect: {anchors: {min: [0, 0], max: [0.5, 1]}, size: [0, 0]}\n";
  }
  ASSERT_NE(Load(yaml), nullptr);
  for (int i = 0; i < 5; ++i) {
    const std::string p = "/P" + std::to_string(i);
    const auto [lo, hi] = Corners(p);
    const auto [fillLo, fillHi] = Corners(p + "/Fill");
    EXPECT_TRUE(Near(fillLo, lo)) << "pivot " << pivots[i];
    EXPECT_TRUE(Near(fillHi, hi)) << "pivot " << pivots[i];
    const auto [halfLo, halfHi] = Corners(p + "/Half");
    EXPECT_TRUE(Near(halfLo, lo)) << "pivot " << pivots[i];
    EXPECT_TRUE(Near(halfHi, {lo.x + 100, hi.y})) << "pivot " << pivots[i];
  }
}

TEST_F(LayoutFromFileTest, ASizeIsOnlyTheDefaultWhereTheRectangleIsNotStretched) {
  ASSERT_NE(Load(R"(objects:
  - name: Root
    rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], size: [400, 300]}
    children:
      - name: Both
        rect: {anchors: {min: [0.25, 0.5], max: [0.75, 1]}}
      - name: Across
        rect: {anchors: {min: [0, 1], max: [1, 1]}, pivot: [0.5, 1]}
      - name: Written
        rect: {anchors: {min: [0, 0], max: [1, 1]}, size: [-20, -10]}
      - name: Point
        rect: {position: [10, 0]}
)"),
            nullptr);
  const struct {
    const char* path;
    glm::vec2 lo, hi;
  } cases[] = {
      {"/Root/Both", {100, 150}, {300, 300}},
      {"/Root/Across", {0, 200}, {400, 300}},   // fills the width; the height keeps its 100
      {"/Root/Written", {10, 5}, {390, 295}},   // a written size is kept
      {"/Root/Point", {160, 100}, {260, 200}},  // unstretched: 100 x 100 about the centre
  };
  for (const auto& c : cases) {
    const auto [lo, hi] = Corners(c.path);
    EXPECT_TRUE(Near(lo, c.lo)) << c.path;
    EXPECT_TRUE(Near(hi, c.hi)) << c.path;
  }
}

TEST_F(LayoutFromFileTest, AnImageKindIsWrittenAsImageType) {
  ASSERT_NE(Load(R"(objects:
  - name: Panel
    rect: {size: [200, 100]}
    components: [{type: Image, sprite: panel, imageType: Sliced}]
  - name: Bar
    rect: {size: [200, 20]}
    components: [{type: Image, imageType: Filled, fillMethod: Horizontal, fillAmount: 0.5}]
)"),
            nullptr);
  EXPECT_EQ(w.world().Find("/Panel")->GetComponent<engine::Image>()->type(), engine::ImageType::Sliced);
  const auto* bar = w.world().Find("/Bar")->GetComponent<engine::Image>();
  EXPECT_EQ(bar->type(), engine::ImageType::Filled);
  EXPECT_EQ(bar->fillMethod(), engine::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace ui_testing
