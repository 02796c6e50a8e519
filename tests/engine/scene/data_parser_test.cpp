#include "engine/scene/data_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DataNode;
using engine::DataParser;

// Structure, text and positions of two trees are the same.
void ExpectSame(const DataNode& a, const DataNode& b, const std::string& where = "root") {
  ASSERT_EQ(a.kind, b.kind) << where;
  EXPECT_EQ(a.text, b.text) << where;
  EXPECT_EQ(a.plain, b.plain) << where;
  EXPECT_EQ(a.line, b.line) << where;
  EXPECT_EQ(a.column, b.column) << where;
  ASSERT_EQ(a.keys.size(), b.keys.size()) << where;
  ASSERT_EQ(a.items.size(), b.items.size()) << where;
  for (std::size_t i = 0; i < a.keys.size(); ++i) ExpectSame(a.keys[i], b.keys[i], where + "." + a.keys[i].text);
  for (std::size_t i = 0; i < a.items.size(); ++i) ExpectSame(a.items[i], b.items[i], where + "[" + std::to_string(i) + "]");
}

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
  EXPECT_EQ(c.items[1].items[1].column, 9);
  EXPECT_EQ(r.keys[2].line, 3);
}

TEST(DataParser, RefusesWhatWouldHurt) {
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"a: 1\na: 2\n", "appears twice"},
      {"? [a]\n: 1\n", "must be a plain name"},
      {std::string(500, '[') + std::string(500, ']'), "nested deeper than"},
      {"a: [1, 2\n", "bad YAML"},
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

TEST(DataParser, AliasesCopyTheirAnchor) {
  const auto parsed = DataParser::Parse("base: &b {x: 1}\nother: *b\n", "t.yaml");
  ASSERT_TRUE(parsed.root);
  EXPECT_EQ(parsed.root->Find("other")->Find("x")->text, "1");
}

// Big scene files are parsed in slices; the tree must not tell.
TEST(DataParser, SlicedParseEqualsTheWholeParse) {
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
  EXPECT_EQ(parsed.errors[0].line, 2 + 701 * 4 + 2);
}

}  // namespace
