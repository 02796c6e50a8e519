/*
 * Checks when a UI element gets hold of its object's rectangle and how a subclass may build on
 * that. Creation calls the virtual Initialize, whose base version stores the rectangle, so a
 * subclass must call the base before it uses rectTransform. On an inactive object this waits until
 * activation, and on an object without a rectangle the reference stays empty. The tests compare
 * addresses, to show that it is the object's own transform and stays the same one.
 */
#include "game/ui/zenk_ui_element.h"

#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ZENKTOOLS::UI::ZenkUIElement;

// A global, because the widget makes its calls inside AddComponent, before a test holds a
// reference to it. Null means that nothing is recorded.
std::vector<std::string>* g_calls = nullptr;

// A widget that moves its rectangle during its own initialisation, after the base's.
class SlidingWidget : public ZenkUIElement {
  VESK_TYPE(SlidingWidget, ZenkUIElement)

  void OnCreate() override {
    ZenkUIElement::OnCreate();
    // Recorded after the base call, which runs Initialize on the way; that is why Initialize comes
    // first in the expected list.
    if (g_calls) g_calls->push_back("OnCreate");
  }
  void Initialize() override {
    ZenkUIElement::Initialize();
    if (g_calls) g_calls->push_back("Initialize");
    sawRect = static_cast<bool>(rectTransform);
    // The guard lets the same widget be created on a plain object, where using the empty reference
    // would throw.
    if (sawRect) rectTransform->SetAnchoredPosition({40.f, -20.f});
  }
  bool sawRect = false;
};

class ZenkUIElementTest : public ::testing::Test {
 protected:
  // Runs before each test, so both registrations have to bear being repeated within one process.
  ZenkUIElementTest() {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameUiTypes();
  }
  engine::GameObject& Widget(std::string name) {
    // The rectangle is handed over as the object's transform, which is what allows the cast to
    // RectTransform further down.
    return w->CreateGameObject(std::move(name), nullptr, std::make_unique<engine::RectTransform>());
  }
  testing_support::TestWorld w{0.1};
};

TEST_F(ZenkUIElementTest, CreationKeepsTheRectangleOfItsOwnObject) {
  engine::GameObject& o = Widget("Panel");
  auto& element = o.AddComponent<ZenkUIElement>();
  EXPECT_EQ(element.RectTransform().get(), &o.transform());
}

TEST_F(ZenkUIElementTest, TheRectangleIsEmptyUntilCreation) {
  engine::GameObject& o = Widget("Panel");
  o.SetActive(false);
  auto& element = o.AddComponent<ZenkUIElement>();
  EXPECT_FALSE(element.RectTransform());
  o.SetActive(true);
  EXPECT_EQ(element.RectTransform().get(), &o.transform());
  // Later activations and initialisations keep the same rectangle.
  o.SetActive(false);
  o.SetActive(true);
  // Calling it again by hand must find the same rectangle, since Initialize is public and can also
  // be bound in scenes.
  element.Initialize();
  EXPECT_EQ(element.RectTransform().get(), &o.transform());
}

TEST_F(ZenkUIElementTest, ASubclassInitialisesAfterTheBaseAndCanUseTheRectangle) {
  std::vector<std::string> calls;
  g_calls = &calls;
  engine::GameObject& o = Widget("Indicator");
  auto& widget = o.AddComponent<SlidingWidget>();
  // Reset straight away, because the vector is local to this test and the pointer would dangle
  // once it ends.
  g_calls = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "OnCreate"}));  // through the virtual slot
  EXPECT_TRUE(widget.sawRect);
  EXPECT_EQ(static_cast<engine::RectTransform&>(o.transform()).anchoredPosition(), glm::vec2(40.f, -20.f));
}

TEST_F(ZenkUIElementTest, AnObjectWithoutARectangleLeavesItEmpty) {
  engine::GameObject& o = w.Make("Plain");
  auto& widget = o.AddComponent<SlidingWidget>();
  EXPECT_FALSE(widget.RectTransform());
  EXPECT_FALSE(widget.sawRect);
  // A subclass that moves it anyway gets the engine's MissingReference, not a crash.
  EXPECT_THROW(widget.RectTransform()->SetAnchoredPosition({1.f, 1.f}), engine::MissingReference);
}

TEST_F(ZenkUIElementTest, ScenesCanAddItAndCallInitialize) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("ZenkUIElement");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->isComponent);
  engine::GameObject& o = Widget("Panel");
  engine::Component* c = o.AddComponent(*type);
  ASSERT_NE(c, nullptr);
  // Adding by type returns only the base Component; the cast holds because the type was looked up
  // under this class's name.
  EXPECT_EQ(static_cast<ZenkUIElement*>(c)->RectTransform().get(), &o.transform());
  ASSERT_NE(type->FindMethod("Initialize"), nullptr);
  type->FindMethod("Initialize")->call(*c, engine::Value{});
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace
