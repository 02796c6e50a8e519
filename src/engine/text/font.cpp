/*
 * Rasterises characters through FreeType into one shared atlas and keeps loaded fonts by file
 * name. GetGlyph looks in its cache first; on a miss it sets the size, renders, and lets Pack copy
 * the bitmap in before the entry is cached. The face holds one current size, so the metric and
 * kerning calls set theirs first. A full atlas drops the whole cache, which ends glyph references
 * returned earlier.
 */
#include "engine/text/font.h"

#include "engine/core/log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>

namespace engine::text {
namespace {
FT_Face Face(void* p) { return static_cast<FT_Face>(p); }
}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
  std::unique_ptr<Font> f(new Font());
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error = "cannot start FreeType";
    return nullptr;
  }
  f->library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.string().c_str(), 0, &face) != 0) {
    error = file.string() + ": not a font FreeType can read";
    return nullptr;  // the destructor frees the library
  }
  f->face_ = face;
  f->atlas_.assign(static_cast<std::size_t>(kAtlasSide) * kAtlasSide, 0);
  // Packing starts at (1, 1), so no glyph overwrites this texel at (0, 0).
  f->atlas_[kSolidY * kAtlasSide + kSolidX] = 255;
  return f;
}

Font::~Font() {
  // The face goes first, because closing the library also destroys the faces it still owns.
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::SetSize(int pixelSize) {
  if (pixelSize == size_) return;
  FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize));
  size_ = pixelSize;
}

// Fills the atlas in rows, left to right, with an empty texel between neighbouring bitmaps. A
// glyph 10 wide at penX_ 1 takes columns 1 to 10 and moves the pen to 12. A new row starts below
// the tallest glyph of the last one.
void Font::Pack(Glyph& g, const std::uint8_t* bitmap, int pitch) {
  if (g.width == 0 || g.height == 0) return;
  if (g.width + 2 > kAtlasSide || g.height + 2 > kAtlasSide) {
    g.width = g.height = 0;  // larger than the whole atlas: drawn as nothing
    return;
  }
  if (penX_ + g.width + 1 > kAtlasSide) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  // The size check above guarantees that the glyph fits once the pen is back at (1, 1).
  if (penY_ + g.height + 1 > kAtlasSide) {
    // Full: start over; glyphs already handed out are re-rasterised when asked for again.
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), 0);
    atlas_[kSolidY * kAtlasSide + kSolidX] = 255;
    penX_ = penY_ = 1;
    rowHeight_ = 0;
  }
  g.atlasX = penX_;
  g.atlasY = penY_;
  for (int y = 0; y < g.height; ++y)
    std::memcpy(&atlas_[static_cast<std::size_t>(penY_ + y) * kAtlasSide + static_cast<std::size_t>(penX_)],
                bitmap + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(g.width));
  penX_ += g.width + 1;
  rowHeight_ = std::max(rowHeight_, g.height);
  ++version_;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 300);
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  SetSize(pixelSize);
  Glyph g;
  FT_Face face = Face(face_);
  // A failed load leaves the glyph zeroed, and it is cached like that, so the character takes no
  // space and is not tried again until the cache is dropped.
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    // FreeType gives 26.6 fixed point, so 640 means 10 pixels.
    g.advance = static_cast<float>(slot->advance.x) / 64.f;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    const std::size_t before = glyphs_.size();
    Pack(g, slot->bitmap.buffer, slot->bitmap.pitch);
    (void)before;
  }
  return glyphs_.emplace(key, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  FT_Face face = Face(face_);
  if (!FT_HAS_KERNING(face)) return 0;
  SetSize(std::clamp(pixelSize, 1, 300));
  FT_Vector k{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.f;
}

float Font::lineHeight(int pixelSize) {
  SetSize(std::clamp(pixelSize, 1, 300));
  return static_cast<float>(Face(face_)->size->metrics.height) / 64.f;
}
float Font::ascender(int pixelSize) {
  SetSize(std::clamp(pixelSize, 1, 300));
  return static_cast<float>(Face(face_)->size->metrics.ascender) / 64.f;
}
// FreeType's descender is negative below the baseline, so -256 becomes 4 pixels.
float Font::descender(int pixelSize) {
  SetSize(std::clamp(pixelSize, 1, 300));
  return -static_cast<float>(Face(face_)->size->metrics.descender) / 64.f;
}

namespace {
std::filesystem::path& Folder() {
  static std::filesystem::path folder = VESK_BUILT_FONTS_DIR;
  return folder;
}
std::map<std::string, std::unique_ptr<Font>>& Loaded() {
  static std::map<std::string, std::unique_ptr<Font>> fonts;
  return fonts;
}
}  // namespace

// The name is ignored. A failed load is stored as null, so it is logged once, and a bold request
// then falls back to the regular face.
Font* FontLibrary::Get(std::string_view, bool bold) {
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  auto& fonts = Loaded();
  auto it = fonts.find(file);
  if (it == fonts.end()) {
    std::string error;
    auto font = Font::Load(Folder() / file, error);
    if (!font) Log::Error("font: {}", error);
    it = fonts.emplace(file, std::move(font)).first;
  }
  if (!it->second && bold) return Get("", false);
  return it->second.get();
}

// Destroys the loaded fonts, so pointers obtained from Get before this call must be fetched again.
void FontLibrary::SetFolder(std::filesystem::path folder) {
  Folder() = std::move(folder);
  Loaded().clear();
}

const std::filesystem::path& FontLibrary::folder() { return Folder(); }

}  // namespace engine::text
