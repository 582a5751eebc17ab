#pragma once
// The shapes of the interface's images in ImGui draw lists: squares, rounded panels and buttons,
// circles and frames, whole or filled in part (from a side, or as a pie). A shape that did not
// change since the last frame is appended again as the vertices it made then.

#include <imgui.h>

#include "engine/ui/UIDrawList.h"
#include "platform/imgui/KeptVertices.h"

namespace platform::imgui {

// Draws `command` between the drawable corners `a` (top-left) and `b` (bottom-right);
// `pixelsPerUnit` is the canvas's scale.
void DrawShape(ImDrawList& list, const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b,
               float pixelsPerUnit);

// One widget's shape as it was last drawn.
class KeptShape {
 public:
  // Draws as DrawShape does: while the command, the corners and the scale are those of the last
  // draw, by appending the vertices that draw made. Only a shape drawn in one piece is kept (a
  // pie filled in part draws several pieces under a clip rectangle of its own).
  void Draw(ImDrawList& list, const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b,
            float pixelsPerUnit);

 private:
  bool Holds(const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b, float pixelsPerUnit) const;
  void Keep(const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b, float pixelsPerUnit);

  bool kept_ = false;
  engine::UIShapeCommand command_;
  ImVec2 a_;
  ImVec2 b_;
  float pixelsPerUnit_ = 0.0f;
  KeptVertices vertices_;
};

}  // namespace platform::imgui
