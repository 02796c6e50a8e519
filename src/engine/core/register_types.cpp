#include "engine/core/register_types.h"

#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace engine {

void RegisterCoreTypes() {
  Register<GameObject>().Method("SetActive", &GameObject::SetActive);
  Register<Component>();
  Register<Transform>()
      .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
  Register<Behaviour>()
      .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
      .Method("SetEnabled", &Behaviour::SetEnabled);
  Register<Asset>();
}

}  // namespace engine
