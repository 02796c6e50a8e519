#pragma once
// How each sound of the manifest is made, by name.
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

// Exactly `seconds` long; empty when no recipe has that name.
[[nodiscard]] std::optional<std::vector<float>> Make(const std::string& name, double seconds);

}  // namespace soundgen
