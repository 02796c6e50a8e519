#pragma once
namespace engine {
// Registers the scene facility's types (templates). Idempotent.
void RegisterSceneTypes();
}  // namespace engine
