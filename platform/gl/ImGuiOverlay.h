#pragma once
// The interface and the world texts, built into ImGui draw data (platform/imgui/OverlayBuilder.h)
// and drawn by ImGui's OpenGL 3 backend over the 3D scene.

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/UIDrawList.h"
#include "platform/gl/GlShaders.h"
#include "platform/imgui/OverlayBuilder.h"

namespace platform::gl {

class ImGuiOverlay {
 public:
  // Needs the OpenGL context current. A missing font file is logged and ImGui's own font used.
  explicit ImGuiOverlay(GlslDialect dialect, const std::string& fontFile = imgui::INTERFACE_FONT);
  ~ImGuiOverlay();
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  // Draws the world texts, then the interface; returns the draw calls issued.
  int Draw(const engine::DrawList& scene, const engine::UIDrawList& ui,
           const engine::Letterbox& letterbox);

 private:
  imgui::OverlayBuilder builder_;
};

}  // namespace platform::gl
