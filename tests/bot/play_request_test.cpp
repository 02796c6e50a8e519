// The --play and --difficulty values: what they accept and how they refuse the rest.
#include "bot/play_request.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using bot::PlayRequest;

// The comparison includes order: 27,8,1 stays as typed and is not sorted. 7-7 is a range of one
// level, and leading zeros do not matter, so 007 reads as 7.
TEST(PlayRequest, LevelListsAndRanges) {
  std::vector<int> all(40);
  std::iota(all.begin(), all.end(), 1);
  const struct {
    const char* text;
    std::vector<int> levels;
  } cases[] = {
      {"1-40", all},
      {"1,8,27", {1, 8, 27}},
      {"27,8,1", {27, 8, 1}},
      {"5", {5}},
      {"40", {40}},
      {"1-3,9", {1, 2, 3, 9}},
      {"7-7", {7}},
      {"007", {7}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto levels = PlayRequest::ParseLevels(c.text, error);
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_TRUE(levels) << c.text << ": " << error;
    EXPECT_EQ(*levels, c.levels) << c.text;
  }
}

TEST(PlayRequest, BadLevelsSayWhy) {
  // A doubled or trailing comma leaves an empty piece, which the message quotes as ''. 1-5,3
  // repeats level 3 through its range, and 99999999999, too large for a 32-bit integer, must be
  // refused rather than wrap to some level.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "is empty"},
      {"0", "level 0, outside 1 to 40"},
      {"41", "level 41, outside 1 to 40"},
      {"1-41", "level 41"},
      {"9-3", "runs backwards"},
      {"1,,2", "'', which is not a level"},
      {"1,", "'', which is not a level"},
      {"-3", "not a level or a range"},
      {"1-", "not a level or a range"},
      {"1-2-3", "not a level or a range"},
      {"x", "'x', which is not"},
      {" 1", "not a level"},
      {"99999999999", "not a level"},
      {"1-5,3", "names level 3 twice"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayRequest::ParseLevels(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    // Whatever the cause, the message must also show the accepted forms.
    EXPECT_NE(error.find("1-40 or 1,8,27"), std::string::npos) << error;
  }
}

TEST(PlayRequest, DifficultiesByTheMenusNames) {
  // Letter case is ignored, and the values go up in twos: 0, 2 and 4.
  const struct {
    const char* text;
    int value;
  } good[] = {{"Baby", 0}, {"baby", 0}, {"Ghost", 2}, {"GHOST", 2}, {"NightMare", 4}, {"nightmare", 4}};
  for (const auto& c : good) {
    std::string error;
    EXPECT_EQ(PlayRequest::ParseDifficulty(c.text, error), c.value) << c.text << ": " << error;
  }
  // The whole word has to match: a bare number, a shortened name and a trailing space are refused
  // like an unknown name.
  for (const char* bad : {"", "2", "Night", "Nightmare ", "Easy"}) {
    std::string error;
    EXPECT_FALSE(PlayRequest::ParseDifficulty(bad, error)) << bad;
    EXPECT_NE(error.find("Baby, Ghost or NightMare"), std::string::npos) << error;
  }
  EXPECT_EQ(PlayRequest::DifficultyName(2), "Ghost");
  EXPECT_EQ(PlayRequest::DifficultyName(1), "") << "the menu offers no mode 1";
}

}  // namespace
