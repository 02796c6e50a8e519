/*
 * Checks the screen state shared by the whole process: it starts at 1280x720 and 96 dpi, takes
 * values in range and keeps the old ones when a new one is refused. Static state outlives a test,
 * so the fixture resets it on both sides of each.
 */
#include "engine/app/screen.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

using engine::Screen;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::ResetState(); }
  void TearDown() override { Screen::ResetState(); }
};

TEST_F(ScreenTest, HeadlessDefaultsAndReportedSizes) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
  ASSERT_TRUE(Screen::SetResolution(1920, 1080));
  ASSERT_TRUE(Screen::SetDpi(144.0f));
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_FLOAT_EQ(Screen::dpi(), 144.0f);
  // Both ends of the range are valid: sides of 1 and kMaxSide pass here, while 0 and kMaxSide + 1
  // are refused below.
  ASSERT_TRUE(Screen::SetResolution(1, Screen::kMaxSide));
  EXPECT_EQ(Screen::height(), Screen::kMaxSide);
}

TEST_F(ScreenTest, OutOfRangeValuesAreRefusedAndChangeNothing) {
  testing_support::LogCapture log;
  const std::vector<std::pair<int, int>> sizes = {
      {0, 720}, {1280, 0}, {-1, 720}, {Screen::kMaxSide + 1, 720}};
  for (const auto& [w, h] : sizes) EXPECT_FALSE(Screen::SetResolution(w, h)) << w << "x" << h;
  for (float dpi : {0.0f, -96.0f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()})
    EXPECT_FALSE(Screen::SetDpi(dpi)) << dpi;
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
  // One error for each refusal: 4 sizes + 4 dpi values = 8.
  EXPECT_EQ(log.errors().size(), 8u);
}

}  // namespace
