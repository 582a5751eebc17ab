#pragma once
// The renderer of headless runs: nothing is drawn, but each frame is gathered and counted as the
// OpenGL renderer would draw it (one call per mesh batch and one for the interface), so a
// headless benchmark still sees how the draw calls grow.

#include "engine/render/RenderDevice.h"

namespace platform::null {

class NullRenderDevice final : public engine::RenderDevice {
 protected:
  int Render(const engine::DrawList& scene, const engine::UIDrawList& ui,
             const engine::Letterbox& letterbox) override;
};

}  // namespace platform::null
