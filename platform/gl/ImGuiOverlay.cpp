/*
 * Passes each frame's draw data from the builder to ImGui's OpenGL 3 backend, after making the
 * builder's own context current.
 */
#include "platform/gl/ImGuiOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace platform::gl {

ImGuiOverlay::ImGuiOverlay(GlslDialect dialect, const std::string& fontFile) : builder_(fontFile) {
  builder_.MakeCurrent();
  ImGui_ImplOpenGL3_Init(dialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core");
}

ImGuiOverlay::~ImGuiOverlay() {
  // The backend keeps its state in the current context, which builder_ destroys only after this
  // body has run.
  builder_.MakeCurrent();
  ImGui_ImplOpenGL3_Shutdown();
}

int ImGuiOverlay::Draw(const engine::DrawList& scene, const engine::UIDrawList& ui,
                       const engine::Letterbox& letterbox) {
  builder_.MakeCurrent();
  // Uploads the font atlas on the first frame.
  ImGui_ImplOpenGL3_NewFrame();
  ImDrawData& data = builder_.Build(scene, ui, letterbox);
  int drawCalls = 0;
  // The backend draws per command, so one list of 3 commands counts 3.
  for (int i = 0; i < data.CmdListsCount; ++i) drawCalls += data.CmdLists[i]->CmdBuffer.Size;
  ImGui_ImplOpenGL3_RenderDrawData(&data);
  return drawCalls;
}

}  // namespace platform::gl
