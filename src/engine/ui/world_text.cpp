#include "engine/ui/world_text.h"

#include <algorithm>

namespace engine {

void WorldText::SetFontSize(int pixels) { fontSize_ = std::clamp(pixels, 1, 300); }

}  // namespace engine
