#pragma once
// A string drawn inside its rectangle with a font, size (pixels), colour and alignment. Fonts are
// named; the renderer resolves and lays out glyphs.
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

#include <string>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
void RegisterFontStyle();

class Text : public Graphic {
  VESK_TYPE(Text, Graphic)
  static void RegisterType();

  [[nodiscard]] const std::string& text() const { return text_; }  // UTF-8
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  // [Limit: 1..300 pixels] Clamped.
  [[nodiscard]] int fontSize() const { return fontSize_; }
  void SetFontSize(int pixels);
  [[nodiscard]] FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  [[nodiscard]] TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  [[nodiscard]] float lineSpacing() const { return lineSpacing_; }  // multiple of the font's line height
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  [[nodiscard]] bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }

  // Best fit: the largest size in [min, max] at which the text fits its rectangle, in place of
  // fontSize. Sizes are clamped to 1..300; a min above the max is read as the max.
  [[nodiscard]] bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
  [[nodiscard]] int resizeTextMinSize() const { return bestFitMin_; }
  void SetResizeTextMinSize(int pixels);
  [[nodiscard]] int resizeTextMaxSize() const { return bestFitMax_; }
  void SetResizeTextMaxSize(int pixels);
  static constexpr int kMaxFontSize = 300;

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.f;
  bool richText_ = true;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;
};

}  // namespace engine
