// UI objects get a rectangle transform from `rect:`. The real one lives in engine/ui; the loader
// only knows the registered type name, so a stand-in with the same fields shows the mapping.
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/scene/scene_loader.h"
#include "scene_test_types.h"

#include <gtest/gtest.h>

namespace scene_test {
namespace {

// The defaults are centred anchors and pivot, a size of 100 by 100 and no offset. The values used
// in the test differ from them, so a key that was not applied shows up.
class RectTransform : public engine::Transform {
  VESK_TYPE(RectTransform, engine::Transform)
 public:
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100.f}, anchoredPosition{0.f};
};

TEST(SceneRect, RectKeysWriteTheRectangleTransform) {
  SceneWorld sw;
  engine::Register<RectTransform>()
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition);
  // The template sets only a size. Its Probe refers to `/`, the template's own root, through a
  // field that holds a transform.
  sw.assets.Write("templates/button.template.yaml",
                  "name: Button\nrect: {size: [160, 40]}\ncomponents: [{type: Probe, pivot: /}]\n");
  engine::LoadErrors errors;
  auto* scene = engine::SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Panel
    rect: {anchors: {min: [0, 0], max: [1, 1]}, pivot: [0, 1], position: [5, -5]}
    children:
      - template: templates/button.template.yaml
        rect: {position: [0, 20]}
      - name: Plain
        components: [{type: RectTransform, pivot: [1, 1]}]
)", "rect.scene.yaml", errors);
  // One bad object fails the whole load, so the valid Panel and button are not returned either.
  ASSERT_EQ(scene, nullptr);  // Plain has an ordinary transform
  ASSERT_EQ(errors.size(), 1u) << Describe(errors);
  EXPECT_EQ(errors[0].line, 9);
  EXPECT_NE(errors[0].reason.find("/Panel/Plain has a Transform, not a RectTransform"), std::string::npos)
      << errors[0].ToString();

  // The same scene without Plain. The list is emptied so that a failure message shows this load's
  // errors only.
  errors.clear();
  scene = engine::SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Panel
    rect: {anchors: {min: [0, 0], max: [1, 1]}, pivot: [0, 1], position: [5, -5]}
    children:
      - template: templates/button.template.yaml
        rect: {position: [0, 20]}
)", "rect.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  // transform() gives the base type; a cast that succeeds proves that `rect:` gave the object a
  // RectTransform in place of the ordinary one.
  auto* panel = dynamic_cast<RectTransform*>(&scene->roots()[0]->transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(panel->anchorMax, glm::vec2(1, 1));
  EXPECT_EQ(panel->pivot, glm::vec2(0, 1));
  EXPECT_EQ(panel->anchoredPosition, glm::vec2(5, -5));
  auto* button = dynamic_cast<RectTransform*>(&scene->roots()[0]->GetChild(0)->transform());
  ASSERT_NE(button, nullptr);
  // The instance's `rect` is merged with the template's: the size 160 by 40 comes from the
  // template, the position (0, 20) from the instance.
  EXPECT_EQ(button->sizeDelta, glm::vec2(160, 40));
  EXPECT_EQ(button->anchoredPosition, glm::vec2(0, 20));
  EXPECT_EQ(button->gameObject().GetComponent<Probe>()->pivot.get(), button);
}

}  // namespace
}  // namespace scene_test
