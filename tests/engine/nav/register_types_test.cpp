/*
 * Registers the navigation types twice, then checks that the registry finds the component types
 * and a choice of their fields by name. The repeated call shows that registering again does no
 * harm to the lookups.
 */
#include "engine/core/type_builder.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/register_types.h"

#include <gtest/gtest.h>

namespace {

TEST(NavRegistryTest, SourcesAreasSurfacesAndAgentsAreRegistered) {
  engine::RegisterNavTypes();
  engine::RegisterNavTypes();
  const auto& reg = engine::TypeRegistry::Instance();
  for (const char* type : {"NavMeshSource", "NavArea", "NavMeshSurface", "NavMeshAgent"}) {
    const engine::TypeInfo* t = reg.Find(type);
    // Stops the test on a missing type, since the next line dereferences the pointer.
    ASSERT_NE(t, nullptr) << type;
    EXPECT_TRUE(t->isComponent) << type;
  }
  EXPECT_NE(reg.Find("NavArea")->FindField("area"), nullptr);
  EXPECT_NE(reg.Find("NavMeshSurface")->FindField("settings"), nullptr);
  EXPECT_NE(reg.Find("NavMeshBuildSettings")->FindField("agentRadius"), nullptr);
  for (const char* field : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "areaMask", "isStopped"})
    EXPECT_NE(reg.Find("NavMeshAgent")->FindField(field), nullptr) << field;
}

}  // namespace
