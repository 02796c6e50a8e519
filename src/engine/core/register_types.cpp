/*
 * Enters five core types in one call: Component and Asset through the Register template, the
 * others through their own static RegisterType.
 */
#include "engine/core/register_types.h"

#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace engine {

void RegisterCoreTypes() {
  GameObject::RegisterType();
  Register<Component>();
  Transform::RegisterType();
  Behaviour::RegisterType();
  Register<Asset>();
}

}  // namespace engine
