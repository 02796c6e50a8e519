#pragma once

namespace engine {

// Registers the UI components, their enums and records, their fields and methods, and the
// input types (RegisterInputTypes). Idempotent.
void RegisterUiTypes();

}  // namespace engine
