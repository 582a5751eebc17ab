/*
 * Checks that a component is known to content by its bare type name, worked out at compile time,
 * and that a registry builds the matching type from that name.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/content/ComponentRegistry.h"

// Declared outside any namespace, so there is no qualifier to strip.
struct GlobalProbe : engine::Component {};

namespace engine {
namespace {

struct LocalProbe : Component {
  // An enclosing struct is dropped from the name just as a namespace is: LocalProbe::Nested
  // becomes "Nested".
  struct Nested : Component {};
};

TEST(ComponentRegistryTest, NamesATypeAsContentDoesWithoutItsNamespaces) {
  static_assert(ComponentTypeName<Camera>() == "Camera");
  static_assert(ComponentTypeName<GlobalProbe>() == "GlobalProbe");
  static_assert(ComponentTypeName<LocalProbe>() == "LocalProbe");
  static_assert(ComponentTypeName<LocalProbe::Nested>() == "Nested");
  SUCCEED();
}

TEST(ComponentRegistryTest, RegistersEachTypeUnderItsOwnName) {
  ComponentRegistry registry;
  registry.Register<Camera, GlobalProbe, LocalProbe>();
  World world;
  GameObject& object = *world.CreateGameObject("probe");
  EXPECT_NE(dynamic_cast<Camera*>(registry.Create("Camera", object)), nullptr);
  EXPECT_NE(dynamic_cast<GlobalProbe*>(registry.Create("GlobalProbe", object)), nullptr);
  EXPECT_NE(dynamic_cast<LocalProbe*>(registry.Create("LocalProbe", object)), nullptr);
  // The qualified name is not a second key for the same type.
  EXPECT_FALSE(registry.Contains("engine::Camera"));
}

}  // namespace
}  // namespace engine
