/*
 * Turns UTF-8 text into placed glyph boxes for a rectangle. Decode gives code points, BreakLines
 * measures and splits them, and LayoutText picks the size, then walks each line with a pen to
 * place boxes and atlas coordinates. Measuring and placing both go through Advance, so line widths
 * and pen movement use the same kerning.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine::text {
namespace {

// The lead byte tells how many continuation bytes follow. C3 A9 has one: C3 & 1F is 3, and (3 <<
// 6) | 29 gives E9. A malformed or cut-off sequence yields U+FFFD and skips a single byte, so
// decoding can resume at the very next one.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

struct Line {
  std::size_t begin = 0, end = 0;  // [begin, end) of the decoded text, trailing spaces trimmed
  float width = 0;
};

float Advance(Font& f, const std::u32string& t, std::size_t i, int size) {
  float a = f.GetGlyph(t[i], size).advance;
  if (i + 1 < t.size()) a += f.Kerning(t[i], t[i + 1], size);
  return a;
}

// Returns at least one line, which callers rely on when they compute lines.size() - 1. Empty text
// gives one line of zero width, and a trailing newline adds an empty line.
std::vector<Line> BreakLines(Font& font, const std::u32string& t, int size, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start <= t.size()) {
    float width = 0;
    std::size_t i = start;
    std::size_t lastSpace = std::string::npos;
    float widthAtSpace = 0;
    for (; i < t.size() && t[i] != U'\n'; ++i) {
      const float a = Advance(font, t, i, size);
      if (t[i] == U' ') {
        lastSpace = i;
        widthAtSpace = width;
      }
      // A space never causes a break, so it may hang past the edge. i > start keeps at least one
      // character on each line, so the loop advances even when the rectangle is narrower than a
      // glyph.
      if (wrap && t[i] != U' ' && width + a > maxWidth && i > start) break;
      width += a;
    }
    if (i < t.size() && t[i] != U'\n') {  // broke inside the line
      if (lastSpace != std::string::npos && lastSpace > start) {
        lines.push_back({start, lastSpace, widthAtSpace});
        start = lastSpace + 1;
      } else {
        lines.push_back({start, i, width});
        start = i;
      }
      while (start < t.size() && t[start] == U' ') ++start;
      continue;
    }
    std::size_t end = i;
    while (end > start && t[end - 1] == U' ') width -= Advance(font, t, --end, size);
    lines.push_back({start, end, std::max(width, 0.f)});
    if (i >= t.size()) break;
    start = i + 1;  // past the newline
  }
  return lines;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextStyle& style, glm::vec2 size) {
  const std::u32string t = Decode(utf8);
  int fontSize = std::clamp(style.fontSize, 1, 300);
  std::vector<Line> lines;
  const auto fits = [&](int s) {
    lines = BreakLines(font, t, s, size.x, style.wrap);
    const float h = font.lineHeight(s) * style.lineSpacing * static_cast<float>(lines.size() - 1) +
                    font.ascender(s) + font.descender(s);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return h <= size.y + 0.5f && w <= size.x + 0.5f;
  };
  if (style.bestFit) {
    int lo = std::clamp(style.minSize, 1, 300), hi = std::clamp(style.maxSize, lo, 300);
    // Binary search, relying on larger sizes failing once a smaller one does. Limits 10 and 40 try
    // 25 first, then 33 if it fits or 17 if not. The minimum stays when nothing fits.
    fontSize = lo;
    while (lo <= hi) {  // the largest size that fits
      const int mid = (lo + hi) / 2;
      if (fits(mid)) fontSize = mid, lo = mid + 1;
      else hi = mid - 1;
    }
  }
  // The search leaves the lines of the last size tried, which need not be the chosen one.
  lines = BreakLines(font, t, fontSize, size.x, style.wrap);

  TextLayoutResult r;
  r.fontSize = fontSize;
  r.lineCount = static_cast<int>(lines.size());
  const float step = font.lineHeight(fontSize) * style.lineSpacing;
  const float asc = font.ascender(fontSize), desc = font.descender(fontSize);
  r.preferredHeight = step * static_cast<float>(lines.size() - 1) + asc + desc;
  for (const Line& l : lines) r.preferredWidth = std::max(r.preferredWidth, l.width);
  // Block top: top of the rectangle for upper alignment, down by the free space otherwise.
  const float top = size.y - (size.y - r.preferredHeight) * style.alignY;
  bool first = true;
  const float inv = 1.f / static_cast<float>(Font::kAtlasSide);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    const float baseline = top - asc - step * static_cast<float>(li);
    // A 60-pixel line centred in 100 pixels starts at 20; a line wider than the rectangle starts
    // at a negative x unless left-aligned.
    float pen = (size.x - l.width) * style.alignX;
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Glyph g = font.GetGlyph(t[i], fontSize);  // a copy: the atlas may start over
      if (g.width > 0 && g.height > 0) {
        PlacedGlyph p;
        // Rounding puts the box on whole pixels, while pen keeps its fraction so that errors do
        // not add up. A bearingY of 10 with height 13 puts the bottom 3 pixels below the baseline.
        p.min = {std::round(pen) + static_cast<float>(g.bearingX), std::round(baseline) + static_cast<float>(g.bearingY - g.height)};
        p.max = p.min + glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height));
        p.uvMin = {static_cast<float>(g.atlasX) * inv, static_cast<float>(g.atlasY) * inv};
        p.uvMax = {static_cast<float>(g.atlasX + g.width) * inv, static_cast<float>(g.atlasY + g.height) * inv};
        // The first box seeds the bounds; growing them from their zero defaults would stretch them
        // to the origin.
        if (first) r.boundsMin = p.min, r.boundsMax = p.max, first = false;
        r.boundsMin = glm::min(r.boundsMin, p.min);
        r.boundsMax = glm::max(r.boundsMax, p.max);
        r.glyphs.push_back(p);
      }
      pen += Advance(font, t, i, fontSize);
    }
  }
  return r;
}

}  // namespace engine::text
