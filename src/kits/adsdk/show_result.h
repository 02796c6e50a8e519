#pragma once
// How a network B full-screen show ended.
#include <string_view>

namespace adsdk {

enum class ShowResult { Failed, Skipped, Finished };

[[nodiscard]] std::string_view ToString(ShowResult result);

}  // namespace adsdk
