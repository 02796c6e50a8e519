/*
 * Feeds small YAML texts to DataParser::Parse and checks either the tree it returns or the reason
 * and place of its refusal. A refused text has a null root and its errors in the result, so a test
 * looks at the root before it follows a node. Tables of Refusal cases run through ExpectRefused,
 * which also demands that there is exactly one error. The last tests use BigScene to get a text
 * longer than a slice, then compare a parse with the last argument 1 to one with 4 through
 * ExpectSame.
 */
#include "engine/scene/data_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DataNode;
using engine::DataParser;

// Structure, text and positions of two trees are the same.
void ExpectSame(const DataNode& a, const DataNode& b, const std::string& where = "root") {
  // A failed ASSERT only leaves this call, so siblings of a differing node are still compared. The
  // kind and the two sizes must match before the loops, which index b with a's counts.
  ASSERT_EQ(a.kind, b.kind) << where;
  EXPECT_EQ(a.text, b.text) << where;
  EXPECT_EQ(a.plain, b.plain) << where;
  EXPECT_EQ(a.line, b.line) << where;
  EXPECT_EQ(a.column, b.column) << where;
  ASSERT_EQ(a.keys.size(), b.keys.size()) << where;
  ASSERT_EQ(a.items.size(), b.items.size()) << where;
  // The path grows with each level, so a failure deep in a big tree reads like
  // root.objects[3].name.
  for (std::size_t i = 0; i < a.keys.size(); ++i) ExpectSame(a.keys[i], b.keys[i], where + "." + a.keys[i].text);
  for (std::size_t i = 0; i < a.items.size(); ++i) ExpectSame(a.items[i], b.items[i], where + "[" + std::to_string(i) + "]");
}

// Two header lines, then 900 objects of four lines each. `middle` goes in after Object700, at the
// indent of the list items, so it must bring its own leading spaces and final newline.
std::string BigScene(const std::string& middle = {}) {
  std::string s = "# generated\nobjects:\n";
  for (int i = 0; i < 900; ++i) {
    s += "  - name: Object" + std::to_string(i) + "\n    transform: {position: [" + std::to_string(i) +
         ", 0, 0]}\n    components:\n      - {type: Probe, label: \"text " + std::to_string(i) + "\"}\n";
    if (i == 700) s += middle;
  }
  return s;
}

TEST(DataParser, ScalarsKeepTheirPositionAndQuoting) {
  const auto parsed = DataParser::Parse("a: 1\nb: \"1\"\nc:\n  - ~\n  - [x, 'y']\n", "t.yaml");
  ASSERT_TRUE(parsed.root) << parsed.errors.front().ToString();
  const DataNode& r = *parsed.root;
  ASSERT_TRUE(r.isMap());
  EXPECT_TRUE(r.Find("a")->plain);
  EXPECT_FALSE(r.Find("b")->plain);
  const DataNode& c = *r.Find("c");
  EXPECT_EQ(c.line, 4);
  EXPECT_TRUE(c.items[0].isNull());
  EXPECT_EQ(c.items[1].items[1].text, "y");
  EXPECT_EQ(c.items[1].items[1].line, 5);
  // The column counts from 1 and points at the opening quote: two spaces, dash, space, bracket, x,
  // comma, space, then the quote at 9.
  EXPECT_EQ(c.items[1].items[1].column, 9);
  EXPECT_EQ(r.keys[2].line, 3);
}

TEST(DataParser, RefusesWhatWouldHurt) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // The 500 brackets pass the limit of 400 levels; the other texts are short and break one rule
  // each.
  const Case cases[] = {
      {"a: 1\na: 2\n", "appears twice"},
      {"? [a]\n: 1\n", "must be a plain name"},
      {std::string(500, '[') + std::string(500, ']'), "nested deeper than"},
      {"a: [1, 2\n", "never closed"},
      {"a: *nowhere\n", "bad YAML"},
  };
  for (const Case& c : cases) {
    const auto parsed = DataParser::Parse(c.text, "t.yaml");
    EXPECT_FALSE(parsed.root) << c.text;
    ASSERT_FALSE(parsed.errors.empty()) << c.text;
    EXPECT_NE(parsed.errors[0].reason.find(c.reason), std::string::npos) << parsed.errors[0].ToString();
    EXPECT_GT(parsed.errors[0].line, 0);
  }
}

// Each case is refused with its reason at the line and column where the fault is.
struct Refusal {
  const char* name;
  std::string text;
  const char* reason;
  int line;
  int column;
};

void ExpectRefused(const Refusal& c) {
  SCOPED_TRACE(c.name);
  const auto parsed = DataParser::Parse(c.text, "t.yaml");
  EXPECT_FALSE(parsed.root);
  ASSERT_EQ(parsed.errors.size(), 1u);
  const engine::LoadError& e = parsed.errors[0];
  EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.ToString();
  EXPECT_EQ(e.line, c.line) << e.ToString();
  if (c.column > 0) {
    EXPECT_EQ(e.column, c.column) << e.ToString();
  }
}

// `a0: &a0 [x]`, then each line an anchored list holding the previous anchor: written two levels
// deep, the last one expands to `levels` levels.
std::string AliasChain(int levels) {
  // AliasChain(3) gives a0: &a0 [x], a1: &a1 [*a0] and a2: &a2 [*a1]. The text stays flat while
  // the expanded depth grows by one a line.
  std::string s = "a0: &a0 [x]\n";
  for (int i = 1; i < levels; ++i) s += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [*a" + std::to_string(i - 1) + "]\n";
  return s;
}

TEST(DataParser, AliasesCountAsDeepAsWhatTheyExpandTo) {
  // Anchors written as deep as allowed (the root map and `levels` lists).
  const auto anchor = [](int levels) { return "a: &a " + std::string(levels, '[') + "x" + std::string(levels, ']') + "\n"; };
  // The root map counts as a level. anchor(399) is therefore 400 deep and allowed, but inside b's
  // list the same data reaches 1 + 1 + 399 = 401. In the second case 1 + 250 + 200 = 451, and the
  // error points at the alias: three characters and 250 brackets come before it, so column 254.
  const Refusal cases[] = {
      // One level more than the anchor: the 401st.
      {"a deepest anchor used in a list", anchor(399) + "b: [*a]\n", "alias expands to data nested deeper than 400", 2, 5},
      {"a deep alias used deep", anchor(200) + "b: " + std::string(250, '[') + "*a" + std::string(250, ']') + "\n",
       "alias expands to data nested deeper than 400", 2, 254},
      // Each line adds a level to the one before; this many run out of values before depth.
      {"aliases nested in aliases", AliasChain(1000), "nested deeper than 400 levels", 0, 0},
  };
  for (const Refusal& c : cases) {
    // A case without a line only has to yield no tree, so it does not depend on which limit stops
    // the chain first.
    if (c.line > 0) {
      ExpectRefused(c);
      continue;
    }
    const auto parsed = DataParser::Parse(c.text, "t.yaml");
    EXPECT_FALSE(parsed.root) << c.name;
  }

  // Within the limit, the expansion is the whole copy.
  const auto parsed = DataParser::Parse(anchor(300) + "b: [*a]\n", "t.yaml");
  ASSERT_TRUE(parsed.root) << parsed.errors.front().ToString();
  const DataNode* n = parsed.root->Find("b");
  int depth = 0;
  // Follows the first item down to the scalar: b's own list and the 300 copied ones make 301.
  for (; n && n->isSequence(); n = &n->items.front()) ++depth;
  EXPECT_EQ(depth, 301);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->text, "x");
}

TEST(DataParser, TextThatIsNotCleanUtf8OrTooBigIsRefusedWithItsPlace) {
  // Texts holding a NUL are built with an explicit length, because a plain C string would end
  // there. For a bad multi-byte sequence the expected column is that of its first byte, even when
  // a later byte is what makes it invalid, as with the surrogate.
  const Refusal cases[] = {
      {"NUL in a plain text", std::string("a: b\0c\n", 7), "NUL byte", 1, 5},
      {"NUL in a quoted text", std::string("a: 1\nb: \"x\0\"\n", 11), "NUL byte", 2, 6},
      {"a stray continuation byte", "a: 1\nname: \"caf\x80\"\n", "invalid UTF-8 (byte 0x80)", 2, 11},
      {"a byte that is never UTF-8", "name: \xff\n", "invalid UTF-8 (byte 0xff)", 1, 7},
      {"an overlong slash", "name: \xc0\xaf\n", "invalid UTF-8", 1, 7},
      {"a surrogate", "name: \xed\xa0\x80\n", "invalid UTF-8", 1, 7},
      {"above U+10FFFF", "name: \xf4\x90\x80\x80\n", "invalid UTF-8", 1, 7},
      {"cut short at the end", "name: \xe2\x82", "invalid UTF-8", 1, 7},
      {"one byte over the size limit", std::string(DataParser::kMaxFileBytes + 1, '\n'), "16 MiB limit", 0, 0},
  };
  for (const Refusal& c : cases) ExpectRefused(c);

  // Valid sequences of two, three and four bytes must come through unchanged.
  const auto parsed = DataParser::Parse("name: \"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91\"\n", "t.yaml");
  ASSERT_TRUE(parsed.root) << parsed.errors.front().ToString();
  EXPECT_EQ(parsed.root->Find("name")->text, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91");
}

TEST(DataParser, AnUnclosedBracketIsNamedWhereItOpens) {
  const Refusal cases[] = {
      {"alone", "[", "'[' opened here is never closed", 1, 1},
      {"in a block list", "x:\n  - [a, b\n  - c\n", "'[' opened here is never closed", 2, 5},
      {"a list in a map", "a: {b: [1\n", "'{' opened here is never closed", 1, 4},
      {"closed by the other bracket", "a: [1, 2}\n", "'[' opened here is never closed", 1, 4},
      {"after brackets in plain texts and comments", "a: x[1] # [\nb: 'it''s ['\nc: [1\n",
       "'[' opened here is never closed", 3, 4},
  };
  for (const Refusal& c : cases) ExpectRefused(c);
}

TEST(DataParser, AliasesCopyTheirAnchor) {
  const auto parsed = DataParser::Parse("base: &b {x: 1}\nother: *b\n", "t.yaml");
  ASSERT_TRUE(parsed.root);
  EXPECT_EQ(parsed.root->Find("other")->Find("x")->text, "1");
}

// Big scene files are parsed in slices; the tree must not tell.
TEST(DataParser, SlicedParseEqualsTheWholeParse) {
  // Each middle is awkward to cut near: a quoted text whose second line looks like a new list
  // item, an anchor, and an alias with no anchor before it. Whether a text parses or fails, both
  // runs must agree, down to the wording of the errors.
  for (const std::string& middle : {std::string(), std::string("  - name: \"multi\n  - line\"\n"),
                                    std::string("  - &shared {name: A}\n"), std::string("  - *shared\n")}) {
    const std::string text = BigScene(middle);
    ASSERT_GT(text.size(), DataParser::kSliceBytes);
    const auto whole = DataParser::Parse(text, "big.scene.yaml", 1);
    const auto sliced = DataParser::Parse(text, "big.scene.yaml", 4);
    ASSERT_EQ(whole.root == nullptr, sliced.root == nullptr) << middle;
    if (whole.root) ExpectSame(*whole.root, *sliced.root);
    ASSERT_EQ(whole.errors.size(), sliced.errors.size());
    for (std::size_t i = 0; i < whole.errors.size(); ++i) EXPECT_EQ(whole.errors[i].ToString(), sliced.errors[i].ToString());
  }
}

TEST(DataParser, SlicedParseReportsTheRightLine) {
  const std::string text = BigScene("  - name: [broken\n");
  const auto parsed = DataParser::Parse(text, "big.scene.yaml", 4);
  ASSERT_FALSE(parsed.root);
  ASSERT_FALSE(parsed.errors.empty());
  EXPECT_EQ(parsed.errors[0].line, 2 + 701 * 4 + 1);  // where the unclosed '[' is
}

}  // namespace
