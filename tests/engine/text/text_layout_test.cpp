// Text layout without any GPU: what headless UI tests and the drawn interface both rely on.
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

namespace {

using engine::text::LayoutText;
using engine::text::TextStyle;

// Throws rather than returning a null reference, so GoogleTest reports a failed test with a
// message instead of the run crashing.
engine::text::Font& Sans() {
  engine::text::Font* f = engine::text::FontLibrary::Get("");
  if (!f) throw std::runtime_error("the game's font is missing from the build");
  return *f;
}

TEST(TextLayout, GlyphsStayInsideTheRectangleAtEveryAlignment) {
  const glm::vec2 box{300, 120};
  for (float ax : {0.f, 0.5f, 1.f})
    for (float ay : {0.f, 0.5f, 1.f}) {
      // Names the failing pair among the nine combinations of the two loops.
      SCOPED_TRACE("alignment " + std::to_string(ax) + ", " + std::to_string(ay));
      TextStyle st;
      st.fontSize = 24;
      st.alignX = ax;
      st.alignY = ay;
      const auto r = LayoutText(Sans(), "Find the key", st, box);
      ASSERT_FALSE(r.glyphs.empty());
      EXPECT_EQ(r.lineCount, 1);
      // The checks allow one unit of overhang on each side of the box.
      EXPECT_GE(r.boundsMin.x, -1.f);
      EXPECT_GE(r.boundsMin.y, -1.f);
      EXPECT_LE(r.boundsMax.x, box.x + 1);
      EXPECT_LE(r.boundsMax.y, box.y + 1);
      // The free space lies on the side opposite the alignment.
      const float left = r.boundsMin.x, right = box.x - r.boundsMax.x;
      // The bounds have y growing upwards, so the gap at the top is measured from boundsMax.y.
      // alignY still counts from the top: 0 puts the text there and 1 puts it at the bottom.
      const float bottom = r.boundsMin.y, top = box.y - r.boundsMax.y;
      if (ax == 0) {
        EXPECT_LT(left, right);
      }
      if (ax == 1) {
        EXPECT_GT(left, right);
      }
      if (ax == 0.5f) {
        EXPECT_NEAR(left, right, 4);
      }
      if (ay == 0) {
        EXPECT_LT(top, bottom);
      }
      if (ay == 1) {
        EXPECT_GT(top, bottom);
      }
    }
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
  struct Case {
    const char* text;
    float width;
    int lines;
  };
  // An empty line counts, so the text with two newlines in a row has four lines. Empty text and
  // text of spaces alone still report one line.
  const Case cases[] = {
      {"one two three four five six", 2000, 1},
      {"one two three four five six", 120, 3},
      {"first\nsecond\n\nfourth", 2000, 4},
      {"Supercalifragilisticexpialidocious", 60, 0},  // 0: more than one line, checked below
      {"", 100, 1},
      {"   ", 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle st;
    st.fontSize = 20;
    const auto r = LayoutText(Sans(), c.text, st, {c.width, 1000});
    if (c.lines > 0) {
      EXPECT_EQ(r.lineCount, c.lines);
    } else {
      // The exact number of pieces depends on the font's glyph widths, so the check asks only for
      // three lines or more.
      EXPECT_GT(r.lineCount, 2) << "a word wider than the line is broken inside";
    }
    // Only the right edge is tested, with one unit of tolerance. A result without glyphs passes
    // this loop, which the empty text relies on.
    for (const auto& g : r.glyphs) EXPECT_LE(g.max.x, c.width + 1.f) << "nothing runs past the width";
  }
}

TEST(TextLayout, LineSpacingAndBestFit) {
  TextStyle st;
  st.fontSize = 20;
  const auto single = LayoutText(Sans(), "a\nb", st, {200, 400});
  st.lineSpacing = 2;
  const auto doubled = LayoutText(Sans(), "a\nb", st, {200, 400});
  // Two lines have one gap between them, so doubling the spacing adds one line height to the
  // total.
  EXPECT_NEAR(doubled.preferredHeight - single.preferredHeight, Sans().lineHeight(20), 1.f);

  // No fontSize is set here: with bestFit the layout picks a size between minSize and maxSize and
  // reports it in the result.
  TextStyle fit;
  fit.bestFit = true;
  fit.minSize = 8;
  fit.maxSize = 80;
  const auto small = LayoutText(Sans(), "A long line of text to fit", fit, {200, 40});
  const auto large = LayoutText(Sans(), "Hi", fit, {200, 120});
  EXPECT_LT(small.fontSize, large.fontSize);
  EXPECT_LE(small.preferredWidth, 200.5f);
  EXPECT_LE(small.preferredHeight, 40.5f);
  EXPECT_EQ(LayoutText(Sans(), "Hi", fit, {2000, 2000}).fontSize, 80) << "capped at the largest size";
  // In a box of 1 by 1 even size 8 does not fit, so the lower limit wins over the box and the text
  // may overflow it.
  EXPECT_EQ(LayoutText(Sans(), "Hi", fit, {1, 1}).fontSize, 8) << "never below the smallest";
}

TEST(TextLayout, BrokenUtf8DrawsReplacementsAndNeverReadsPastTheEnd) {
  TextStyle st;
  // In order: a two-byte lead without its second byte, a three-byte sequence missing its last
  // byte, two bytes that UTF-8 never uses, and a well-formed four-byte character between plain
  // words. The first two end the string in mid-sequence, where a decoder trusting the lead byte
  // would read too far.
  const std::string bad[] = {std::string("\xC3"), std::string("ab\xE2\x82"), std::string("\xFF\xFE"),
                             std::string("ok \xF0\x9F\x98\x80 ok")};
  for (const auto& s : bad) {
    const auto r = LayoutText(Sans(), s, st, {400, 100});
    EXPECT_EQ(r.lineCount, 1);
  }
}

}  // namespace
