#include "platform/imgui/OverlayBuilder.h"

#include <cfloat>
#include <filesystem>

#include "engine/Log.h"

namespace platform::imgui {
namespace {

// Glyphs are rasterised once at this height and scaled: texts on the canvas span roughly 20 to
// 120 pixels on a phone-sized window.
constexpr float ATLAS_FONT_SIZE = 64.0f;

// Latin with its accents, and the few signs the screens use beyond it: the ellipsis of a text
// cut to fit and the arrow from a level to the next ("LV 1 → 2").
constexpr ImWchar GLYPH_RANGES[] = {0x0020, 0x00FF, 0x2026, 0x2026, 0x2190, 0x2193, 0};

ImVec2 ToImVec2(glm::vec2 point) {
  return {point.x, point.y};
}

// Which way a text anchor leans: -1, 0 or 1 on each axis (y: -1 is the top).
glm::ivec2 AnchorLean(engine::TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {index % 3 - 1, index / 3 - 1};
}

// `layout`, laid out anew unless it holds these runs at this size and width.
TextLayout& Refreshed(TextLayout& layout, const ImFont& font, float size,
                      std::span<const engine::TextRun> runs, float maxWidth, bool wrap) {
  if (!layout.Holds(size, runs, maxWidth, wrap)) layout.Lay(font, size, runs, maxWidth, wrap);
  return layout;
}

}  // namespace

OverlayBuilder::OverlayBuilder(const std::string& fontFile) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The renderers draw with a vertex offset (ImGui's OpenGL 3 backend does), so a frame of more
  // than 64k vertices keeps 16-bit indices; said here too, so that a frame builds the same
  // whether a GPU draws it or not.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  std::error_code error;
  if (std::filesystem::exists(fontFile, error)) {
    font_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), ATLAS_FONT_SIZE, &config, GLYPH_RANGES);
  }
  if (!font_) {
    engine::Debug::LogWarning("Interface: cannot load the font " + fontFile +
                              "; texts use ImGui's own font");
    config.SizePixels = ATLAS_FONT_SIZE;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  io.Fonts->Build();
  // One frame of ImGui's own sets the draw lists' shared data as its frames have it: the font,
  // the anti-aliasing, the curve tessellation.
  io.DisplaySize = ImVec2(1.0f, 1.0f);
  ImGui::NewFrame();
  ImGui::EndFrame();
  list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  lists_[0] = list_.get();
}

OverlayBuilder::~OverlayBuilder() {
  // ImGui counts the list's memory in the current context: its own, and the one current before
  // stays so.
  ImGuiContext* const current = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  list_.reset();
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(current != context_ ? current : nullptr);
}

void OverlayBuilder::MakeCurrent() const {
  ImGui::SetCurrentContext(context_);
}

ImDrawData& OverlayBuilder::Build(const engine::DrawList& scene, const engine::UIDrawList& ui,
                                  const engine::Letterbox& letterbox) {
  ImGui::SetCurrentContext(context_);
  const glm::ivec2 origin = letterbox.viewportOrigin();
  const glm::ivec2 size = letterbox.viewportSize();
  const ImVec2 display(static_cast<float>(letterbox.drawableSize().x),
                       static_cast<float>(letterbox.drawableSize().y));
  // As ImGui starts a frame's background list.
  ImDrawList& list = *list_;
  list._ResetForNewFrame();
  list.PushTextureID(ImGui::GetIO().Fonts->TexID);
  list.PushClipRect(ImVec2(0.0f, 0.0f), display);
  list.PushClipRect(
      ImVec2(static_cast<float>(origin.x), static_cast<float>(origin.y)),
      ImVec2(static_cast<float>(origin.x + size.x), static_cast<float>(origin.y + size.y)));
  const float pixelsPerUnit = letterbox.canvas().scale();

  const std::span<const engine::LabelCommand> labels = scene.labels();
  if (labelLayouts_.size() < labels.size()) labelLayouts_.resize(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    const engine::LabelCommand& label = labels[i];
    TextLayout& layout = Refreshed(labelLayouts_[i], *font_, label.fontSize * pixelsPerUnit,
                                   label.runs, FLT_MAX, false);
    const ImVec2 center = ToImVec2(letterbox.CanvasToDrawable(label.canvasPoint));
    layout.Draw(list, center, center, {0, 0}, label.runs, false, label.outline);
  }

  const std::span<const engine::UIDrawCommand> commands = ui.commands();
  if (shapes_.size() < commands.size()) {
    shapes_.resize(commands.size());
    textLayouts_.resize(commands.size());
  }
  for (size_t i = 0; i < commands.size(); ++i) {
    const engine::UIDrawCommand& command = commands[i];
    if (command.kind == engine::UIDrawCommand::Kind::Shape) {
      const engine::UIShapeCommand& shape = command.shape;
      const ImVec2 a = ToImVec2(letterbox.CanvasToDrawable({shape.rect.min.x, shape.rect.max.y}));
      const ImVec2 b = ToImVec2(letterbox.CanvasToDrawable({shape.rect.max.x, shape.rect.min.y}));
      if (b.x > a.x && b.y > a.y) shapes_[i].Draw(list, shape, a, b, pixelsPerUnit);
    } else {
      const engine::UITextCommand& text = command.text;
      const ImVec2 a = ToImVec2(letterbox.CanvasToDrawable({text.rect.min.x, text.rect.max.y}));
      const ImVec2 b = ToImVec2(letterbox.CanvasToDrawable({text.rect.max.x, text.rect.min.y}));
      TextLayout& layout = Refreshed(textLayouts_[i], *font_, text.fontSize * pixelsPerUnit,
                                     text.runs, b.x - a.x, text.wrap);
      layout.Draw(list, a, b, AnchorLean(text.alignment), text.runs, text.shadow, false);
    }
  }
  list.PopClipRect();

  // As ImGui's Render hands the list over: without a last command that draws nothing, and none
  // at all when the list is empty.
  list._PopUnusedDrawCmd();
  drawData_.Valid = true;
  drawData_.CmdLists = lists_;
  drawData_.CmdListsCount = list.CmdBuffer.Size > 0 ? 1 : 0;
  drawData_.TotalVtxCount = list.VtxBuffer.Size;
  drawData_.TotalIdxCount = list.IdxBuffer.Size;
  drawData_.DisplayPos = ImVec2(0.0f, 0.0f);
  drawData_.DisplaySize = display;
  drawData_.FramebufferScale = ImVec2(1.0f, 1.0f);
  return drawData_;
}

}  // namespace platform::imgui
