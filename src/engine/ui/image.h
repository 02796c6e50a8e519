#pragma once
// A rectangle filled with a colour and optionally a sprite (named; the renderer resolves it).
// A filled image shows only fillAmount of itself, cut along fillMethod from fillOrigin: how
// progress bars and radial timers are drawn.
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
void RegisterImageType();

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
void RegisterFillMethod();

class Image : public Graphic {
  VESK_TYPE(Image, Graphic)
  static void RegisterType();

  [[nodiscard]] const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  [[nodiscard]] ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // Which edge (or corner, for radial fills) the fill starts from: 0 left/bottom, 1 right/top...
  [[nodiscard]] int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  // [0, 1], clamped; NaN reads as 0. Only drawn when type is Filled.
  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.f;
  bool preserveAspect_ = false;
};

}  // namespace engine
