/*
 * Holds the clamped font size setter of WorldText and registers its properties; anchor is
 * registered as a plain member.
 */
#include "engine/ui/world_text.h"

#include "engine/core/type_builder.h"

#include <algorithm>

namespace engine {

// Bounds the line height as well: with a characterSize of 1, lineHeight stays between 0.1 and 30
// world units.
void WorldText::SetFontSize(int pixels) { fontSize_ = std::clamp(pixels, 1, 300); }

void WorldText::RegisterType() {
  Register<WorldText>()
      .Property("text", &WorldText::text, &WorldText::SetText)
      .Property("font", &WorldText::font, &WorldText::SetFont)
      .Property("fontSize", &WorldText::fontSize, &WorldText::SetFontSize)
      .Property("characterSize", &WorldText::characterSize, &WorldText::SetCharacterSize)
      .Property("color", &WorldText::color, &WorldText::SetColor)
      .Field("anchor", &WorldText::anchor_)
      .Method("SetText", &WorldText::SetText);
}

}  // namespace engine
