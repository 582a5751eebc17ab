/*
 * Builds the overlay, stores its totals for the getters and returns batches plus commands: 5
 * batches and 3 commands give 8.
 */
#include "platform/imgui/RecordingRenderDevice.h"

namespace platform::imgui {

int RecordingRenderDevice::Render(const engine::DrawList& scene, const engine::UIDrawList& ui,
                                  const engine::Letterbox& letterbox) {
  const ImDrawData& data = overlay_.Build(scene, ui, letterbox);
  // Points into overlay_, whose next Build rewrites the same object.
  drawData_ = &data;
  vertices_ = data.TotalVtxCount;
  indices_ = data.TotalIdxCount;
  commands_ = 0;
  for (int i = 0; i < data.CmdListsCount; ++i) commands_ += data.CmdLists[i]->CmdBuffer.Size;
  return static_cast<int>(scene.batches().size()) + commands_;
}

}  // namespace platform::imgui
