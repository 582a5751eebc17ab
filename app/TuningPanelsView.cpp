/*
 * Draws the registered overlay's tuning panels in a separate ImGui context and passes edits,
 * switches and button presses back to them. Draw refreshes open_, which TakeEvent reads to decide
 * whether ImGui sees an event at all. ImGui works on one current context, so the code here makes
 * context_ current for its work and then puts the former one back. boxes_ and typedIn_ carry text
 * between frames, so a field's own value does not overwrite what is being typed.
 */
#include "app/TuningPanelsView.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/diagnostics/TuningOverlay.h"
#include "platform/imgui/OverlayBuilder.h"

namespace app {
namespace {

constexpr float PANELS_FONT_SIZE = 15.0f;
// At the right edge under the DEBUG button: below the boss, which keeps to the top of the field,
// and beside the tank's usual place in the middle. ImGui lets it be dragged elsewhere.
constexpr float PANELS_TOP = 312.0f;
constexpr float PANELS_MARGIN = 6.0f;
constexpr float BOX_WIDTH = 64.0f;  // numbers are short
constexpr float PANELS_WIDTH = 262.0f;
constexpr float PANELS_ALPHA = 0.82f;
const ImVec4 PARSE_ERROR_COLOR{1.0f, 0.42f, 0.36f, 1.0f};

}  // namespace

TuningPanelsView::TuningPanelsView(SDL_Window* window, SDL_GLContext context) {
  ImGuiContext* const previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written beside the program
  std::error_code error;
  // Without the font file ImGui falls back to its built-in font; the check keeps it from being
  // asked to load a missing one.
  if (std::filesystem::exists(platform::imgui::INTERFACE_FONT, error)) {
    io.Fonts->AddFontFromFileTTF(platform::imgui::INTERFACE_FONT, PANELS_FONT_SIZE);
  }
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  ImGui::SetCurrentContext(previous);
}

TuningPanelsView::~TuningPanelsView() {
  ImGuiContext* const previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // The backends shut down while their context is still alive and current, in the reverse order of
  // their start.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  // If context_ itself was current, it is gone now and must not be restored.
  ImGui::SetCurrentContext(previous != context_ ? previous : nullptr);
}

bool TuningPanelsView::TakeEvent(const SDL_Event& event) {
  if (!open_) return false;
  ImGuiContext* const previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // ImGui gets the event whether or not it is then taken from the game; the Want flags read below
  // are worked out by NewFrame in Draw.
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  bool taken = false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      taken = io.WantCaptureMouse;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // F1 closes the panels even from inside a box.
      taken = io.WantCaptureKeyboard && event.key.keysym.sym != SDLK_F1;
      break;
    case SDL_TEXTINPUT:
      taken = io.WantTextInput;
      break;
    default:
      break;
  }
  ImGui::SetCurrentContext(previous);
  return taken;
}

void TuningPanelsView::Draw() {
  const game::TuningOverlay* overlay = game::TuningOverlay::Registered();
  open_ = overlay && overlay->IsOpen();
  if (!open_) {
    boxes_.clear();  // shown afresh at the next opening
    return;
  }
  ImGuiContext* const previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Only the first placement: on a display 1280 wide the left edge lands at 1280 - 262 - 6 = 1012.
  ImGui::SetNextWindowPos({ImGui::GetIO().DisplaySize.x - PANELS_WIDTH - PANELS_MARGIN, PANELS_TOP},
                          ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(PANELS_ALPHA);
  // As tall as the open sections, up to most of the window.
  ImGui::SetNextWindowSizeConstraints({PANELS_WIDTH, 0.0f},
                                      {PANELS_WIDTH, ImGui::GetIO().DisplaySize.y * 0.8f});
  if (ImGui::Begin("Tuning (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    const std::vector<game::TuningPanel*> panels = game::TuningOverlay::Panels();
    for (size_t i = 0; i < panels.size(); ++i) DrawPanel(*panels[i], i < 2);
  }
  // End is due even when Begin returns false for a collapsed window.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
}

void TuningPanelsView::DrawPanel(game::TuningPanel& panel, bool openAtFirst) {
  const std::string title(panel.Title());
  if (!ImGui::CollapsingHeader(title.c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0)) {
    return;
  }
  // Keeps equal labels in two panels from sharing one ImGui ID. It follows the early return, so
  // PushID and PopID stay paired.
  ImGui::PushID(&panel);
  for (size_t i = 0; i < panel.Settings().size(); ++i) {
    const game::InputFieldSetting& setting = panel.Settings()[i];
    const std::pair<const game::TuningPanel*, size_t> key{&panel, i};
    std::array<char, TEXT_CAPACITY>& box = boxes_[key];
    // The box follows the field, except while it is being typed in.
    if (typedIn_ != key) {
      // Copies at most 63 characters; strncpy leaves no terminator after a longer text, hence the
      // next line.
      std::strncpy(box.data(), setting.Text().c_str(), box.size() - 1);
      box.back() = '\0';
    }
    ImGui::SetNextItemWidth(BOX_WIDTH);
    ImGui::InputText(setting.Label().c_str(), box.data(), box.size());
    if (ImGui::IsItemActive()) {
      typedIn_ = key;
    } else if (typedIn_ == key) {
      typedIn_ = {};
    }
    // Hands over the typed text in the frame the box is left, before the next frame's copy from
    // the field replaces it.
    if (ImGui::IsItemDeactivatedAfterEdit()) panel.Edit(i, box.data());
    if (!setting.ParseError().empty()) {
      ImGui::TextColored(PARSE_ERROR_COLOR, "%s", setting.ParseError().c_str());
    }
  }
  for (const game::TuningPanel::Switch& option : panel.Switches()) {
    bool on = option.get();
    if (ImGui::Checkbox(option.label.c_str(), &on)) option.set(on);
  }
  // Buttons side by side while they fit.
  float rowLeft = 0.0f;
  for (const game::TuningPanel::Action& action : panel.Actions()) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float width = ImGui::CalcTextSize(action.label.c_str()).x + style.FramePadding.x * 2.0f;
    // rowLeft starts at 0, so the first button opens a row. With 246 free and three buttons of 100
    // plus 8 spacing it goes 138, then 30: the second joins the row and the third starts a new
    // one.
    if (rowLeft >= width + style.ItemSpacing.x) {
      ImGui::SameLine();
    } else {
      rowLeft = ImGui::GetContentRegionAvail().x;
    }
    rowLeft -= width + style.ItemSpacing.x;
    if (ImGui::Button(action.label.c_str())) action.run();
  }
  ImGui::PopID();
}

}  // namespace app
