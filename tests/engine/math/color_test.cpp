/*
 * Pins the values of Color: its default, its named constants, interpolation with and without
 * clamping, and the round trip through Vector4. Comparisons are exact, with no tolerance.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, DefaultsToOpaqueWhiteAndComparesExactly) {
  EXPECT_EQ(Color{}, Color::white);
  EXPECT_EQ((Color{0.5f, 0.25f, 0.f, 1.f}), (Color{0.5f, 0.25f, 0.f, 1.f}));
  EXPECT_NE((Color{0.5f, 0.25f, 0.f, 1.f}), (Color{0.5f, 0.25f, 0.f, 0.99f}));
}

TEST(ColorTest, NamedColours) {
  struct Case {
    Color named, expected;
  };
  const Case cases[] = {
      {Color::white, {1, 1, 1, 1}},  {Color::black, {0, 0, 0, 1}},  {Color::red, {1, 0, 0, 1}},
      {Color::green, {0, 1, 0, 1}},  {Color::blue, {0, 0, 1, 1}},   {Color::clear, {0, 0, 0, 0}},
      {Color::yellow, {1, 1, 0, 1}}, {Color::gray, {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.named, c.expected);
}

TEST(ColorTest, LerpClampsAndLerpUnclampedDoesNot) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Alpha is interpolated like the other channels: a quarter of the way from 0 to 1 gives 0.25 for
  // both red and alpha.
  EXPECT_EQ(Color::Lerp(Color::clear, Color::red, 0.25f), (Color{0.25f, 0, 0, 0.25f}));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.f), Color::white);
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, -3.f), Color::black);
  // Goes past the end: 0 + 2 * 0.5 = 1 per colour channel, while alpha stays 1 because both ends
  // have it.
  EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2.f), Color::white);
}

TEST(ColorTest, ConvertsToAndFromVector4) {
  const Color c{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(c.ToVector4(), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(Color::FromVector4(c.ToVector4()), c);
}

}  // namespace
}  // namespace engine
