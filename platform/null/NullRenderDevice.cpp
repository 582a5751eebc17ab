/*
 * Returns a draw call count: three batches and a label give 4, three batches alone 3.
 */
#include "platform/null/NullRenderDevice.h"

namespace platform::null {

int NullRenderDevice::Render(const engine::DrawList& scene, const engine::UIDrawList& ui,
                             const engine::Letterbox&) {
  const bool overlay = !scene.labels().empty() || !ui.commands().empty();
  return static_cast<int>(scene.batches().size()) + (overlay ? 1 : 0);
}

}  // namespace platform::null
