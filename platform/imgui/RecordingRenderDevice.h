#pragma once
// A renderer without a GPU: it builds each frame's interface and world texts into ImGui draw
// data exactly as the OpenGL renderer does, and only counts what it would draw. The benchmark
// measures the window's CPU side of a frame through it, leaving out the driver.

#include "engine/render/RenderDevice.h"
#include "platform/imgui/OverlayBuilder.h"

namespace platform::imgui {

class RecordingRenderDevice final : public engine::RenderDevice {
 public:
  // The overlay of the last frame built.
  int vertices() const { return vertices_; }
  int indices() const { return indices_; }
  int commands() const { return commands_; }
  // Null before the first frame.
  const ImDrawData* drawData() const { return drawData_; }

 protected:
  // One draw call per mesh batch and per overlay command, as the OpenGL renderer issues them.
  int Render(const engine::DrawList& scene, const engine::UIDrawList& ui,
             const engine::Letterbox& letterbox) override;

 private:
  OverlayBuilder overlay_;
  const ImDrawData* drawData_ = nullptr;
  int vertices_ = 0;
  int indices_ = 0;
  int commands_ = 0;
};

}  // namespace platform::imgui
