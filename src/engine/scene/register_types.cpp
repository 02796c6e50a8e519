/*
 * Registers the Template type so that it can be looked up.
 */
#include "engine/scene/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/scene/template.h"

namespace engine {

void RegisterSceneTypes() { Register<Template>(); }

}  // namespace engine
