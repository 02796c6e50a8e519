/*
 * Registers the image component and its two enums by name, and holds the one setter that sanitises
 * its input.
 */
#include "engine/ui/image.h"

#include "engine/core/type_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN is tested first because its comparisons are all false, so clamp would hand it back
// unchanged. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

void RegisterImageType() {
  RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                        {"Sliced", ImageType::Sliced},
                                        {"Tiled", ImageType::Tiled},
                                        {"Filled", ImageType::Filled}});
}

void RegisterFillMethod() {
  RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial90", FillMethod::Radial90},
                                          {"Radial180", FillMethod::Radial180},
                                          {"Radial360", FillMethod::Radial360}});
}

// Both `type` and `imageType` are bound to the same member, so a write to either changes the same
// value. fillAmount is registered through its setter, as a property and as a method, so both
// routes keep it within 0 to 1.
void Image::RegisterType() {
  Register<Image>()
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Field("type", &Image::type_)
      // A component entry's own `type` key names the component: scene files set the kind here.
      .Field("imageType", &Image::type_)
      .Field("fillMethod", &Image::fillMethod_)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
      .Method("SetFillAmount", &Image::SetFillAmount)
      .Method("SetSprite", &Image::SetSprite);
}

}  // namespace engine
