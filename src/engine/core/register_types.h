#pragma once
namespace engine {
// Registers the core types (objects, transforms, behaviours) with the meta registry. Idempotent.
void RegisterCoreTypes();
}  // namespace engine
