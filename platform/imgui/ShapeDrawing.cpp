#include "platform/imgui/ShapeDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform::imgui {
namespace {

enum class Shape { Square, Rounded, Circle, Frame, FadeDown };

Shape ShapeOf(const std::string& sprite) {
  if (sprite.empty() || sprite == "Square") return Shape::Square;
  if (sprite == "Circle") return Shape::Circle;
  if (sprite == "Frame") return Shape::Frame;
  if (sprite == "FadeDown") return Shape::FadeDown;
  return Shape::Rounded;
}

ImU32 ShapeColor(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

// An arc from `from` to `to` radians is cut into segments of at most about 0.12.
int ArcSegments(float from, float to) {
  return std::max(4, static_cast<int>(std::ceil(std::abs(to - from) / 0.12f)));
}

float ArcAngle(float from, float to, int point, int segments) {
  return from + (to - from) * static_cast<float>(point) / static_cast<float>(segments);
}

struct TurnPoint {
  float cos;
  float sin;
};

// The points of a whole turn, worked out once (it never changes): a circle is drawn anew every
// frame an icon pulses, and its sines and cosines are most of what that costs.
const std::vector<TurnPoint>& WholeTurn() {
  static const std::vector<TurnPoint> points = [] {
    const float turn = 2.0f * std::numbers::pi_v<float>;
    const int segments = ArcSegments(0.0f, turn);
    std::vector<TurnPoint> made;
    for (int i = 0; i <= segments; ++i) {
      const float angle = ArcAngle(0.0f, turn, i, segments);
      made.push_back({std::cos(angle), std::sin(angle)});
    }
    return made;
  }();
  return points;
}

void PathEllipse(ImDrawList& list, ImVec2 center, ImVec2 radius, float from, float to) {
  const int segments = ArcSegments(from, to);
  for (int i = 0; i <= segments; ++i) {
    const float angle = ArcAngle(from, to, i, segments);
    list.PathLineTo(
        ImVec2(center.x + radius.x * std::cos(angle), center.y + radius.y * std::sin(angle)));
  }
}

void PathWholeEllipse(ImDrawList& list, ImVec2 center, ImVec2 radius) {
  for (const TurnPoint& point : WholeTurn()) {
    list.PathLineTo(ImVec2(center.x + radius.x * point.cos, center.y + radius.y * point.sin));
  }
}

// Panels and buttons of the screens keep fixed corners in canvas units whatever their size;
// other rounded shapes round by their short side.
float CornerRadius(const std::string& sprite, float shortSide, float pixelsPerUnit) {
  if (sprite == "Panel") return std::min(shortSide * 0.5f, 32.0f * pixelsPerUnit);
  if (sprite == "Button") return std::min(shortSide * 0.5f, 24.0f * pixelsPerUnit);
  return shortSide * 0.22f;
}

void DrawWholeShape(ImDrawList& list, Shape shape, ImVec2 a, ImVec2 b, ImU32 color, float radius) {
  const float shortSide = std::min(b.x - a.x, b.y - a.y);
  switch (shape) {
    case Shape::Square:
      list.AddRectFilled(a, b, color);
      break;
    case Shape::Rounded:
      list.AddRectFilled(a, b, color, radius);
      break;
    case Shape::FadeDown: {
      // The soft lower edge of a backing: its colour at the top, nothing at the bottom.
      const ImU32 clear = color & ~IM_COL32_A_MASK;
      list.AddRectFilledMultiColor(a, b, color, color, clear, clear);
      break;
    }
    case Shape::Frame:
      list.AddRect(a, b, color, shortSide * 0.22f, 0, std::max(1.0f, shortSide * 0.07f));
      break;
    case Shape::Circle: {
      const ImVec2 center((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      PathWholeEllipse(list, center, ImVec2((b.x - a.x) * 0.5f, (b.y - a.y) * 0.5f));
      list.PathFillConvex(color);
      break;
    }
  }
}

// A pie of `amount` of a turn from the origin side; a square shape clips a larger pie to itself.
void DrawRadial(ImDrawList& list, Shape shape, ImVec2 a, ImVec2 b, ImU32 color,
                const engine::UIShapeCommand& command) {
  const float pi = std::numbers::pi_v<float>;
  // On the screen y points down: bottom is +90 degrees, and growing angles turn clockwise.
  const float start =
      std::array{pi * 0.5f, 0.0f, -pi * 0.5f, pi}[std::clamp(command.fillOrigin, 0, 3)];
  const float sweep = 2.0f * pi * command.fillAmount * (command.fillClockwise ? 1.0f : -1.0f);
  const ImVec2 center((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  const bool round = shape == Shape::Circle;
  const float reach = round ? 1.0f : 1.5f;
  const ImVec2 radius((b.x - a.x) * 0.5f * reach, (b.y - a.y) * 0.5f * reach);
  if (!round) list.PushClipRect(a, b, true);
  // Convex pieces of at most a quarter turn each, without the soft rim that anti-aliasing gives
  // every filled shape: between two pieces it would show as a seam.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (pi * 0.5f))));
  for (int i = 0; i < pieces; ++i) {
    const float from = start + sweep * static_cast<float>(i) / static_cast<float>(pieces);
    const float to = start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
    list.PathLineTo(center);
    PathEllipse(list, center, radius, from, to);
    list.PathFillConvex(color);
  }
  list.Flags = flags;
  if (!round) list.PopClipRect();
}

bool DrawnAsPie(const engine::UIShapeCommand& command) {
  return command.type != engine::UIImage::Type::Simple && command.fillAmount < 1.0f &&
         command.fillMethod == engine::UIImage::FillMethod::Radial360;
}

}  // namespace

void DrawShape(ImDrawList& list, const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b,
               float pixelsPerUnit) {
  const Shape shape = ShapeOf(command.sprite);
  const ImU32 color = ShapeColor(command.color);
  const float radius = CornerRadius(command.sprite, std::min(b.x - a.x, b.y - a.y), pixelsPerUnit);
  if (command.type == engine::UIImage::Type::Simple || command.fillAmount >= 1.0f) {
    DrawWholeShape(list, shape, a, b, color, radius);
    return;
  }
  using Method = engine::UIImage::FillMethod;
  const float amount = command.fillAmount;
  switch (command.fillMethod) {
    case Method::Horizontal:
      if (command.fillOrigin == 1) {
        a.x = b.x - (b.x - a.x) * amount;
      } else {
        b.x = a.x + (b.x - a.x) * amount;
      }
      DrawWholeShape(list, shape, a, b, color, radius);
      break;
    case Method::Vertical:
      if (command.fillOrigin == 1) {
        b.y = a.y + (b.y - a.y) * amount;
      } else {
        a.y = b.y - (b.y - a.y) * amount;
      }
      DrawWholeShape(list, shape, a, b, color, radius);
      break;
    case Method::Radial360:
      DrawRadial(list, shape, a, b, color, command);
      break;
  }
}

void KeptShape::Draw(ImDrawList& list, const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b,
                     float pixelsPerUnit) {
  if (DrawnAsPie(command)) {
    kept_ = false;
    DrawShape(list, command, a, b, pixelsPerUnit);
    return;
  }
  if (!kept_ || !Holds(command, a, b, pixelsPerUnit)) {
    vertices_.Begin(list);
    DrawShape(list, command, a, b, pixelsPerUnit);
    vertices_.Keep(list);
    Keep(command, a, b, pixelsPerUnit);
    return;
  }
  if (vertices_.empty()) return;
  // One reservation, as the shape's own drawing makes.
  list.PrimReserve(vertices_.indexCount(), vertices_.vertexCount());
  vertices_.AppendReserved(list);
}

bool KeptShape::Holds(const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b,
                      float pixelsPerUnit) const {
  return a.x == a_.x && a.y == a_.y && b.x == b_.x && b.y == b_.y &&
         pixelsPerUnit == pixelsPerUnit_ && command.color == command_.color &&
         command.type == command_.type && command.fillMethod == command_.fillMethod &&
         command.fillOrigin == command_.fillOrigin && command.fillAmount == command_.fillAmount &&
         command.fillClockwise == command_.fillClockwise && command.sprite == command_.sprite;
}

void KeptShape::Keep(const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b,
                     float pixelsPerUnit) {
  kept_ = true;
  command_.color = command.color;
  command_.sprite.assign(command.sprite);
  command_.type = command.type;
  command_.fillMethod = command.fillMethod;
  command_.fillOrigin = command.fillOrigin;
  command_.fillAmount = command.fillAmount;
  command_.fillClockwise = command.fillClockwise;
  a_ = a;
  b_ = b;
  pixelsPerUnit_ = pixelsPerUnit;
}

}  // namespace platform::imgui
