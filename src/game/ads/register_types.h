#pragma once

namespace vesk {

// Registers the ad layer's components (and the engine types they stand on). Idempotent.
void RegisterGameAdsTypes();

}  // namespace vesk
