/*
 * Makes the PrimitiveType values known to the type system by name. The strings are independent of
 * the enum's order, but a value added to the enum needs its own entry here to have a name.
 */
#include "engine/render/primitive_type.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterPrimitiveType() {
  RegisterEnum<PrimitiveType>("PrimitiveType", {{"None", PrimitiveType::None},
                                                {"Box", PrimitiveType::Box},
                                                {"Plane", PrimitiveType::Plane},
                                                {"Sphere", PrimitiveType::Sphere},
                                                {"Capsule", PrimitiveType::Capsule},
                                                {"Cylinder", PrimitiveType::Cylinder},
                                                {"Quad", PrimitiveType::Quad}});
}

}  // namespace engine
