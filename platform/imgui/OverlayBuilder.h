#pragma once
// The world texts and the interface of a frame as ImGui draw data, in DejaVu Sans Bold, built on
// the CPU alone: the OpenGL overlay draws what it builds, the benchmark's recording device counts
// it. Canvas units become drawable pixels through the letterbox, the one mapping that input uses
// as well.
//
// Most of a frame is what the last one drew, so little is built anew: each text keeps its layout
// while its words and size stay (texts on blocks move every frame, but their glyphs stay laid
// out), a text that stays put keeps the vertices it made, and so does each widget's shape while
// its corners, colour, sprite and fill stay. What comes out is exactly what building everything
// anew gives (tests/platform/imgui).

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/UIDrawList.h"
#include "platform/imgui/ShapeDrawing.h"
#include "platform/imgui/TextLayout.h"

namespace platform::imgui {

inline constexpr const char* INTERFACE_FONT =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class OverlayBuilder {
 public:
  // Makes an ImGui context of its own with the font atlas built in memory. A missing font file
  // is logged and ImGui's own font used.
  explicit OverlayBuilder(const std::string& fontFile = INTERFACE_FONT);
  ~OverlayBuilder();
  OverlayBuilder(const OverlayBuilder&) = delete;
  OverlayBuilder& operator=(const OverlayBuilder&) = delete;

  // Its context becomes ImGui's current one, for a renderer backend to set up or start a frame.
  void MakeCurrent() const;
  // The font the texts are laid out in.
  const ImFont& font() const { return *font_; }
  // The draw data of the world texts, then the interface, clipped to the viewport: one draw
  // list, as ImGui's background list of a frame would hold it. Valid until the next build.
  ImDrawData& Build(const engine::DrawList& scene, const engine::UIDrawList& ui,
                    const engine::Letterbox& letterbox);

 private:
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  // Built without ImGui's frame (NewFrame and Render walk windows and input this overlay has
  // none of: a sixth of what it costs), on the shared data ImGui's own frame sets up.
  std::unique_ptr<ImDrawList> list_;
  ImDrawList* lists_[1] = {nullptr};
  ImDrawData drawData_;
  // By place in this frame's lists: a text or a widget mostly keeps its place from frame to
  // frame, and one that takes another's only costs building it anew.
  std::vector<TextLayout> labelLayouts_;
  std::vector<TextLayout> textLayouts_;
  std::vector<KeptShape> shapes_;
};

}  // namespace platform::imgui
