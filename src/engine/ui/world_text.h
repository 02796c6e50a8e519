#pragma once
// Text placed in the 3D world on an ordinary Transform (labels, signs). fontSize is the glyph
// resolution in pixels; characterSize is world units per 10 pixels of font size, so the default
// 14 px font stands 1.4 units tall.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/text_anchor.h"

#include <string>

namespace engine {

class WorldText : public Behaviour {
  VESK_TYPE(WorldText, Behaviour)
  static void RegisterType();

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  [[nodiscard]] int fontSize() const { return fontSize_; }
  void SetFontSize(int pixels);  // [Limit: 1..300] Clamped.
  [[nodiscard]] float characterSize() const { return characterSize_; }
  void SetCharacterSize(float s) { characterSize_ = s; }
  [[nodiscard]] const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Which point of the text block sits at the transform's position.
  [[nodiscard]] TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) { anchor_ = a; }
  // Height of one line in world units.
  [[nodiscard]] float lineHeight() const { return static_cast<float>(fontSize_) * characterSize_ * 0.1f; }

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  float characterSize_ = 1.f;
  Color color_ = Color::white;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
};

}  // namespace engine
