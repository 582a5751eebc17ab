/*
 * Registers three drawing components and the audio source in one variadic call; a further type
 * joins by extending that list.
 */
#include "engine/render/RenderComponents.h"

#include "engine/Audio.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/WorldText.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer, ParticleBurst, WorldText, AudioSource>();
}

}  // namespace engine
