#pragma once
#include <cstdint>

namespace ZENKTOOLS::UI {

// Which widget value a fill animation drives.
enum class FillType : std::int32_t {
  Image = 0,   // the image's fill amount
  Slider = 1,  // the slider's value
};

void RegisterFillType();

}  // namespace ZENKTOOLS::UI
