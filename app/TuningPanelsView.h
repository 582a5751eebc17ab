#pragma once
// The tuning panels drawn with Dear ImGui over the game window while the overlay is open
// (game/diagnostics/TuningOverlay.h): one window of collapsible sections, one per panel, with a
// text box per field (an edit ends on Enter or when the box loses focus), a red note under a
// field whose last edit did not parse, buttons and check boxes. It has an ImGui context of its
// own beside the interface's, and takes the pointer and the keys only while ImGui wants them.

#include <SDL.h>

#include <array>
#include <map>
#include <utility>

#include "game/diagnostics/TuningPanel.h"

struct ImGuiContext;

namespace app {

class TuningPanelsView {
 public:
  TuningPanelsView(SDL_Window* window, SDL_GLContext context);
  ~TuningPanelsView();
  TuningPanelsView(const TuningPanelsView&) = delete;
  TuningPanelsView& operator=(const TuningPanelsView&) = delete;

  // True when the event is the panels' (the game must not see it).
  bool TakeEvent(const SDL_Event& event);
  // Draws the open panels of the current world into the frame.
  void Draw();

 private:
  void DrawPanel(game::TuningPanel& panel, bool openAtFirst);

  static constexpr size_t TEXT_CAPACITY = 64;
  ImGuiContext* context_ = nullptr;
  bool open_ = false;  // the overlay was open at the last frame
  // What each box holds while it is typed in, by panel and field.
  std::map<std::pair<const game::TuningPanel*, size_t>, std::array<char, TEXT_CAPACITY>> boxes_;
  std::pair<const game::TuningPanel*, size_t> typedIn_{};  // the box being typed in, if any
};

}  // namespace app
