#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

void Text::SetFontSize(int pixels) { fontSize_ = std::clamp(pixels, 1, kMaxFontSize); }

}  // namespace engine
