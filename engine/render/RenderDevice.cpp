/*
 * Refills both draw lists from the world, then passes them to the subclass's Render.
 */
#include "engine/render/RenderDevice.h"

#include "engine/Camera.h"
#include "engine/World.h"

namespace engine {

int RenderDevice::DrawWorld(const World& world, const Letterbox& letterbox) {
  if (const Camera* camera = Camera::main()) {
    scene_.Gather(world, *camera, letterbox.canvas());
  } else {
    // Without this the previous frame's scene would be drawn again.
    scene_.Clear();
  }
  ui_.Gather(world);
  lastDrawCalls_ = Render(scene_, ui_, letterbox);
  return lastDrawCalls_;
}

}  // namespace engine
