/*
 * Checks that physics components can be created and set up by type name alone. The path is
 * registration, lookup in the registry, adding a component from its type info, then writing fields
 * as generic values. Registration comes first, because the lookups depend on it.
 */
#include "engine/core/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/register_types.h"
#include "engine/physics/rigidbody.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

TEST(PhysicsRegistryTest, ScenesCanCreateAndConfigureBodies) {
  testing_support::TestWorld w;
  engine::RegisterPhysicsTypes();
  engine::RegisterPhysicsTypes();  // idempotent
  const engine::TypeInfo* box = engine::TypeRegistry::Instance().Find("BoxCollider");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isComponent);
  ASSERT_NE(box->FindField("isTrigger"), nullptr);  // inherited from Collider

  engine::GameObject& o = w.Make("Crate");
  // The cast is unchecked and holds because the component was made from BoxCollider's own type
  // info.
  auto* c = static_cast<engine::BoxCollider*>(o.AddComponent(*box));
  ASSERT_NE(c, nullptr);
  // Written through the field and read back through the typed getter below, so both must reach the
  // same state.
  ASSERT_TRUE(box->FindField("size")->SetValue(static_cast<engine::Object*>(c), engine::Value(glm::vec3(2, 3, 4))));
  ASSERT_TRUE(box->FindField("isTrigger")->SetValue(static_cast<engine::Object*>(c), engine::Value(true)));
  EXPECT_EQ(c->size(), glm::vec3(2, 3, 4));
  EXPECT_TRUE(c->isTrigger());

  const engine::TypeInfo* rb = engine::TypeRegistry::Instance().Find("Rigidbody");
  ASSERT_NE(rb, nullptr);
  for (const char* field : {"mass", "useGravity", "isKinematic", "drag", "velocity"})
    EXPECT_NE(rb->FindField(field), nullptr) << field;
  for (const char* type : {"SphereCollider", "CapsuleCollider", "MeshCollider", "CharacterController"})
    EXPECT_NE(engine::TypeRegistry::Instance().Find(type), nullptr) << type;
}

}  // namespace
