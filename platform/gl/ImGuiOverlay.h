#pragma once
// The interface and the world texts, drawn with ImGui draw lists over the 3D scene, in DejaVu
// Sans Bold. Canvas units become drawable pixels through the letterbox, the one mapping that
// input uses as well.

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/UIDrawList.h"
#include "platform/gl/GlShaders.h"

struct ImFont;
struct ImGuiContext;

namespace platform::gl {

inline constexpr const char* INTERFACE_FONT =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class ImGuiOverlay {
 public:
  // Needs the OpenGL context current. A missing font file is logged and ImGui's own font used.
  explicit ImGuiOverlay(GlslDialect dialect, const std::string& fontFile = INTERFACE_FONT);
  ~ImGuiOverlay();
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  // Draws the world texts, then the interface; returns the draw calls issued.
  int Draw(const engine::DrawList& scene, const engine::UIDrawList& ui,
           const engine::Letterbox& letterbox);

 private:
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
};

}  // namespace platform::gl
