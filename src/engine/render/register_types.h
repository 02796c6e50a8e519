#pragma once

namespace engine {

// Registers cameras, lights, renderers, materials and render textures. Idempotent.
void RegisterRenderTypes();

}  // namespace engine
