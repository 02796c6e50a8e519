#pragma once
// Lays a UTF-8 string out in a rectangle: lines broken at spaces (or inside a word too long for
// a line), nine alignments, line spacing and best fit (the largest size between the limits at
// which everything fits). Pixels, origin at the rectangle's bottom-left, +Y up. The same layout
// serves headless runs and drawing, so tests see the rectangles a window shows.
#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine::text {

class Font;

struct TextStyle {
  int fontSize = 14;         // pixels [1, 300]
  float alignX = 0;          // 0 left, 0.5 centre, 1 right
  float alignY = 0;          // 0 top, 0.5 middle, 1 bottom
  float lineSpacing = 1;     // multiple of the font's line height
  bool wrap = true;          // break lines at the rectangle's width
  bool bestFit = false;
  int minSize = 10;          // best fit limits, pixels
  int maxSize = 40;
};

struct PlacedGlyph {
  glm::vec2 min{0.f}, max{0.f};        // pixels in the rectangle
  glm::vec2 uvMin{0.f}, uvMax{0.f};    // atlas coordinates, [0, 1], v down the atlas rows
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  int fontSize = 0;       // the size used (best fit's choice)
  int lineCount = 0;
  glm::vec2 boundsMin{0.f}, boundsMax{0.f};  // union of the glyph boxes; zero without glyphs
  float preferredWidth = 0;   // the widest line, pixels
  float preferredHeight = 0;  // all lines, pixels
};

// `size` is the rectangle in pixels. Newlines always break.
[[nodiscard]] TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextStyle& style, glm::vec2 size);

}  // namespace engine::text
