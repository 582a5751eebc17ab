/*
 * Registers the engine's own component types in one registry: camera and physics types are listed
 * here, while render and UI types come from their own registration functions.
 */
#include "engine/content/EngineComponents.h"

#include "engine/Camera.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Camera, BoxCollider, SphereCollider, Rigidbody>();
  RegisterRenderComponents(registry);
  RegisterUIComponents(registry);
}

}  // namespace engine
