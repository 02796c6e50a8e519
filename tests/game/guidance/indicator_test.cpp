/*
 * Checks where a screen marker lands for a world point that is in view, off screen or behind the
 * camera. The fixture builds a camera, a canvas and a marker whose component is a recording
 * subclass, so a test can call the inner edge steps directly and see which virtual methods ran.
 * Expected pixels follow from a 1920 x 1080 canvas and a padding of 100, which keeps the marker
 * between 100 and 1820 across and between 100 and 980 up.
 */
#include "game/guidance/indicator.h"

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "guidance_world.h"

#include <string>
#include <vector>

namespace {

using guidance_testing::GuidanceWorld;
using ZENKTOOLS::UI::Indicators::Indicator;

// Opens the protected steps to the tests and records what goes through the virtual slots.
class ProbeIndicator : public Indicator {
  VESK_TYPE(ProbeIndicator, Indicator)
  using Indicator::DirectionPreference;
  using Indicator::Vector3FixEdge;
  using Indicator::Vector3Invert;
  using Indicator::Vector3Max;
  using Indicator::Vector3Min;
  void SetInfoText(std::string text) override {
    // Recorded before the text is moved on, since its content cannot be relied on after std::move.
    calls.push_back("SetInfoText " + text);
    Indicator::SetInfoText(std::move(text));
  }
  void SetIndicatorPosition(glm::vec3 p) override {
    // Only the name is recorded; the resulting place is checked through Placed().
    calls.push_back("SetIndicatorPosition");
    Indicator::SetIndicatorPosition(p);
  }
  std::vector<std::string> calls;
};

class IndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Load(R"(objects:
  - name: Main Camera
    tag: MainCamera
    components: [{type: Camera}]
  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - name: Marker
        rect: {size: [64, 64]}
        children:
          - name: Label
            rect: {}
            components: [{type: Text}]
)");
    engine::GameObject& marker = g.Find("/Canvas/Marker");
    // The marker is off while the component is added, so the object becomes active with the
    // component already in place.
    marker.SetActive(false);
    indicator = &marker.AddComponent<ProbeIndicator>();
    marker.SetActive(true);
    // The label is a scene value: written through the registry as a scene would.
    ASSERT_TRUE(engine::TypeRegistry::Instance().Find("Indicator")->FindField("infoText")->SetValue(
        static_cast<engine::Object*>(indicator), engine::Value(engine::Ref<engine::Object>(
                                                          &g.Get<engine::Text>("/Canvas/Marker/Label")))));
    camera = engine::Camera::main();
  }
  // The world point the camera sees at this viewport point (z: signed depth).
  glm::vec3 At(glm::vec3 viewport) {
    // A negative z gives a point behind the camera. The way back is checked as well, so a mismatch
    // in the camera's own conversion shows up here and not as a misplaced marker.
    const glm::vec3 world = camera->ViewportToWorldPoint(viewport);
    const glm::vec3 back = camera->WorldToViewportPoint(world);
    EXPECT_NEAR(back.x, viewport.x, 1e-4f);
    EXPECT_NEAR(back.y, viewport.y, 1e-4f);
    EXPECT_NEAR(back.z, viewport.z, 1e-4f);
    return world;
  }
  glm::vec2 Placed() const {
    const glm::vec3 p = indicator->transform().position();
    return {p.x, p.y};
  }

  GuidanceWorld g;
  ProbeIndicator* indicator = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(IndicatorTest, PlacesTheMarkerOverThePointOrAtTheNearestEdge) {
  struct Case {
    const char* what;
    glm::vec3 viewport;
    glm::vec2 pixels;
  };
  // Pixels are the viewport point times 1920 x 1080, then clamped by the padding. A point behind
  // the camera is mirrored first: (0.1, 0.6) becomes (0.9, 0.4), the larger 0.9 is pushed to 1,
  // which gives (1920, 432), and the clamp makes that (1820, 432).
  const Case cases[] = {
      {"straight ahead", {0.5f, 0.5f, 10.f}, {960, 540}},
      {"in front, far left", {-0.4f, 0.6f, 10.f}, {100, 648}},
      {"behind: inverted (0.7, 0.8), pushed to the top", {0.3f, 0.2f, -5.f}, {1344, 980}},
      {"behind, equal inverted coordinates: top-right corner", {0.3f, 0.3f, -5.f}, {1820, 980}},
      {"behind, right coordinate larger: right edge", {0.1f, 0.6f, -5.f}, {1820, 432}},
      {"on screen within the padding of the left edge", {0.02f, 0.5f, 10.f}, {100, 540}},
      {"on screen within the padding of the top-right corner", {0.98f, 0.97f, 10.f}, {1820, 980}},
      {"in front, below the screen", {0.25f, -2.f, 10.f}, {480, 100}},
      // Inverted (-0.8, 0.5): the left side is further out, left as it is and pinned by the clamp.
      {"behind, far right", {1.8f, 0.5f, -5.f}, {100, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    indicator->SetIndicatorPosition(At(c.viewport));
    EXPECT_NEAR(Placed().x, c.pixels.x, 0.05f);
    EXPECT_NEAR(Placed().y, c.pixels.y, 0.05f);
    EXPECT_EQ(indicator->transform().position().z, 0.f);
  }
}

TEST_F(IndicatorTest, EdgeStepsOnViewportPoints) {
  struct Case {
    glm::vec3 in;
    glm::vec3 inverted;
    glm::vec3 fixed;  // Vector3FixEdge of the inverted point
  };
  // The edge step weighs the furthest positive coordinate against the furthest negative one. In
  // (0.7, 0.8) the 0.8 leads, so y becomes 1; in (-0.75, 0.5) the negative side is further out,
  // 0.75 against 0.5, and the point comes back unchanged.
  const Case cases[] = {
      {{0.3f, 0.2f, -5.f}, {0.7f, 0.8f, 0.f}, {0.7f, 1.f, 0.f}},
      {{0.3f, 0.3f, -1.f}, {0.7f, 0.7f, 0.f}, {1.f, 1.f, 0.f}},
      {{0.125f, 0.625f, -2.f}, {0.875f, 0.375f, 0.f}, {1.f, 0.375f, 0.f}},
      {{1.75f, 0.5f, -5.f}, {-0.75f, 0.5f, 0.f}, {-0.75f, 0.5f, 0.f}},
      {{1.5f, 0.5f, -5.f}, {-0.5f, 0.5f, 0.f}, {-0.5f, 1.f, 0.f}},  // a tie goes to the top or right
      {{1.5f, 1.5f, -5.f}, {-0.5f, -0.5f, 0.f}, {-0.5f, -0.5f, 0.f}},  // 0 is the highest: left as is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y);
    EXPECT_EQ(indicator->Vector3Invert(c.in), c.inverted);
    // Fed with the expected inverted point and not with the result above, so the two steps are
    // judged apart.
    EXPECT_EQ(indicator->Vector3FixEdge(c.inverted), c.fixed);
  }
  // Both coordinates are negative, so the maximum stays at its floor of 0; the minimum on the next
  // line has a ceiling of 0 in the same way.
  EXPECT_EQ(indicator->Vector3Max({-2.f, -3.f, 9.f}), 0.f) << "z is not consulted";
  EXPECT_EQ(indicator->Vector3Min({2.f, 3.f, -9.f}), 0.f);
  // The size of -0.8 beats 0.5, and it comes back without its sign.
  EXPECT_EQ(indicator->DirectionPreference(-0.8f, 0.5f), 0.8f);
}

TEST_F(IndicatorTest, ShowingGoesThroughTheVirtualSlots) {
  indicator->ShowIndicatorAtWorldPosition("12", At({0.5f, 0.5f, 3.f}));
  // Comparing the whole vector pins the order, text before position, and that neither slot is
  // called twice.
  EXPECT_EQ(indicator->calls, (std::vector<std::string>{"SetInfoText 12", "SetIndicatorPosition"}));
  EXPECT_EQ(g.Get<engine::Text>("/Canvas/Marker/Label").text(), "12");
  EXPECT_NEAR(Placed().x, 960.f, 0.05f);
  EXPECT_EQ(indicator->Padding(), 100.f);
}

}  // namespace
