/*
 * Uses the type registry the way a scene does: finds widgets, fields, methods and enums by name,
 * then creates components and writes their values through what it found. The fixture's constructor
 * registers the types, so the lookups work from a test's first line. The second test then reads
 * the results through the ordinary C++ getters, which shows that both ways reach the same object.
 */
#include "ui_fixture.h"

#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/slider.h"

using ui_testing::UiFixture;

namespace {

using UiRegistryTest = UiFixture;

TEST_F(UiRegistryTest, EveryWidgetIsRegisteredWithItsFields) {
  const auto& registry = engine::TypeRegistry::Instance();
  struct Expect {
    const char* type;
    std::vector<const char*> fields;
  };
  // A lower bound, not a full list: an extra field passes, but a renamed or dropped one fails.
  const Expect expected[] = {
      {"RectTransform", {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "localPosition"}},
      {"Canvas", {"renderMode", "sortingOrder", "scaleMode", "referenceResolution", "matchWidthOrHeight"}},
      {"Image", {"color", "raycastTarget", "sprite", "type", "fillMethod", "fillAmount"}},
      {"Text", {"text", "fontSize", "color", "alignment", "resizeTextForBestFit", "resizeTextMinSize", "resizeTextMaxSize"}},
      {"WorldText", {"text", "fontSize", "characterSize", "color"}},
      {"Button", {"interactable", "onClick"}},
      {"Toggle", {"isOn", "onValueChanged", "interactable"}},
      {"Slider", {"minValue", "maxValue", "value", "wholeNumbers", "onValueChanged"}},
      {"Scrollbar", {"value", "size", "numberOfSteps", "onValueChanged"}},
      {"ScrollRect", {"content", "viewport", "normalizedPosition", "onValueChanged"}},
      {"InputField", {"text", "characterLimit", "onValueChanged", "onEndEdit"}},
      {"GridLayoutGroup", {"padding", "childAlignment", "cellSize", "spacing", "startCorner", "startAxis",
                           "constraint", "constraintCount"}},
  };
  for (const Expect& e : expected) {
    const engine::TypeInfo* t = registry.Find(e.type);
    // An assertion rather than an expectation, because the next lines dereference the pointer.
    ASSERT_NE(t, nullptr) << e.type;
    EXPECT_TRUE(t->isComponent) << e.type;
    for (const char* f : e.fields) EXPECT_NE(t->FindField(f), nullptr) << e.type << "." << f;
  }
  EXPECT_TRUE(registry.Find("Button")->IsA(*registry.Find("Selectable")));
  // The event's argument type is part of the field's type, so a listener taking a float can be
  // matched to it.
  EXPECT_EQ(registry.Find("Slider")->FindField("onValueChanged")->type->hookArg->kind, engine::FieldKind::Float);
  EXPECT_NE(registry.FindEnum("GridConstraint"), nullptr);
  EXPECT_NE(registry.FindEnum("Key"), nullptr) << "the input types come along";
}

TEST_F(UiRegistryTest, ScenesCanCreateAndConfigureWidgetsByName) {
  const auto& registry = engine::TypeRegistry::Instance();
  auto& o = MakeObject("Volume", canvasObject);
  auto* slider = static_cast<engine::Slider*>(o.AddComponent(*registry.Find("Slider")));
  ASSERT_NE(slider, nullptr);
  const engine::TypeInfo& type = slider->GetType();
  // Field access takes an untyped address, so the pointer is turned into an engine::Object pointer
  // first. Going straight from Slider to void could give another address if that base does not lie
  // at the start.
  void* self = static_cast<engine::Object*>(slider);
  ASSERT_TRUE(type.FindField("maxValue")->SetValue(self, engine::Value(5.f)));
  ASSERT_TRUE(type.FindField("wholeNumbers")->SetValue(self, engine::Value(true)));
  // Written last on purpose: the maximum of 5 lets 3.4 through and whole numbers round it to 3.
  // Under the default maximum of 1 it would have been clamped.
  ASSERT_TRUE(type.FindField("value")->SetValue(self, engine::Value(3.4f)));
  EXPECT_FLOAT_EQ(slider->value(), 3.f) << "written through the setter, so clamped and rounded";

  // A scene binding on a button's click: another object's method by name.
  auto& target = MakeObject("Target", canvasObject);
  auto& pressable = MakeObject("Pressable", canvasObject);
  auto& button = pressable.AddComponent<engine::Button>();
  // The binding holds the target, the method, the argument to pass and a readable label, so a
  // click calls SetActive(false) on Target.
  button.onClick.AddBinding({engine::Ref<engine::Object>(&target), engine::TypeOf<engine::GameObject>().FindMethod("SetActive"),
                             engine::Value(false), "/Target GameObject.SetActive"});
  // The image is what a tap can hit. Volume and Target sit at the same centre but have none, so
  // they do not cover the button.
  pressable.AddComponent<engine::Image>();
  input.Tap({400, 300});
  w.Step();
  EXPECT_FALSE(target.activeSelf());

  auto* grid = o.AddComponent(*registry.Find("GridLayoutGroup"));
  const auto* padding = grid->GetType().FindField("padding");
  ASSERT_EQ(padding->type->kind, engine::FieldKind::Record);
  // Writes to the field's memory directly, without the setter; the kind check above makes sure it
  // is a record before the cast.
  static_cast<engine::RectOffset*>(padding->address(static_cast<engine::Object*>(grid)))->left = 7;
  EXPECT_EQ(static_cast<engine::GridLayoutGroup*>(grid)->padding().left, 7);
}

}  // namespace
