#pragma once
namespace engine {
// Registers navigation sources, area volumes, surfaces and agents with the meta registry. Idempotent.
void RegisterNavTypes();
}  // namespace engine
