/*
 * Holds the clamping setters of Text and registers Text and FontStyle with the type builder.
 * Entries added with Property go through the getter and setter, so a registered font size is
 * clamped as it is in code; fontStyle and alignment are added as plain members.
 */
#include "engine/ui/text.h"

#include "engine/core/type_builder.h"

#include <algorithm>

namespace engine {

// An out-of-range size is pulled to the nearest bound instead of being refused: 0 becomes 1 and
// 500 becomes 300.
void Text::SetFontSize(int pixels) { fontSize_ = std::clamp(pixels, 1, kMaxFontSize); }

void RegisterFontStyle() {
  RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                        {"Bold", FontStyle::Bold},
                                        {"Italic", FontStyle::Italic},
                                        {"BoldAndItalic", FontStyle::BoldAndItalic}});
}

// Each bound is clamped by itself and not against the other, so a minimum of 50 with a maximum of
// 40 is stored as given and the two can be set in either order.
void Text::SetResizeTextMinSize(int pixels) { bestFitMin_ = std::clamp(pixels, 1, kMaxFontSize); }
void Text::SetResizeTextMaxSize(int pixels) { bestFitMax_ = std::clamp(pixels, 1, kMaxFontSize); }

void Text::RegisterType() {
  Register<Text>()
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Field("fontStyle", &Text::fontStyle_)
      .Field("alignment", &Text::alignment_)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Property("richText", &Text::richText, &Text::SetRichText)
      .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit)
      .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
      .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize)
      .Method("SetText", &Text::SetText);
}

}  // namespace engine
