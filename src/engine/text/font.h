#pragma once
// One typeface at any pixel size: glyph metrics for layout and glyph bitmaps packed into one
// single-channel atlas that a renderer uploads when its version changes. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::text {

struct Glyph {
  float advance = 0;       // pixels to the next pen position
  int width = 0, height = 0;  // bitmap pixels
  int bearingX = 0;        // pen to the bitmap's left edge, pixels
  int bearingY = 0;        // baseline to the bitmap's top edge, pixels (+ up)
  int atlasX = 0, atlasY = 0;  // bitmap's top-left in the atlas (rows top to bottom)
};

class Font {
 public:
  static constexpr int kAtlasSide = 1024;  // pixels

  // Null (with `error`) when FreeType cannot read the file.
  [[nodiscard]] static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph of `codepoint` at `pixelSize` [1, 300]; missing characters give the font's
  // replacement glyph. Bitmaps are rasterised on first use; a full atlas starts over empty
  // (version changes) and glyphs are packed again as they are asked for.
  [[nodiscard]] const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  [[nodiscard]] float Kerning(char32_t left, char32_t right, int pixelSize);
  // Baseline-to-baseline distance, ascender above and descender below the baseline, pixels.
  [[nodiscard]] float lineHeight(int pixelSize);
  [[nodiscard]] float ascender(int pixelSize);
  [[nodiscard]] float descender(int pixelSize);  // positive

  // A texel that is always fully covered: plain rectangles drawn through the atlas batch with text.
  static constexpr int kSolidX = 0, kSolidY = 0;
  // R8 pixels, kAtlasSide squared, rows top to bottom.
  [[nodiscard]] const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  // Changes whenever the atlas pixels change.
  [[nodiscard]] std::uint64_t atlasVersion() const { return version_; }

 private:
  Font() = default;
  void SetSize(int pixelSize);
  void Pack(Glyph& g, const std::uint8_t* bitmap, int pitch);
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int size_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;  // (size << 32) | codepoint
  std::vector<std::uint8_t> atlas_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  std::uint64_t version_ = 1;
};

// Fonts by name: every name resolves to the game's font (bold to its bold face). Fonts are read
// from the built assets' fonts/ folder unless another folder is set.
class FontLibrary {
 public:
  FontLibrary() = delete;
  // Null (logged once) when the font file cannot be read.
  [[nodiscard]] static Font* Get(std::string_view name, bool bold = false);
  static void SetFolder(std::filesystem::path folder);
  [[nodiscard]] static const std::filesystem::path& folder();
};

}  // namespace engine::text
