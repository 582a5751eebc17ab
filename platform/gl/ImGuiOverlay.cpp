/*
 * Turns a frame's labels and interface commands into one ImGui draw list and renders it. Draw
 * opens the ImGui frame, clips to the letterbox viewport, maps canvas positions to drawable pixels
 * and adds the labels first, then the commands in their order. Text goes through TextLayout, which
 * splits runs into measured lines, and then DrawLines, which aligns them; shapes go through
 * DrawShape, which applies the fill. The context and font made by the constructor serve every
 * frame.
 */
#include "platform/gl/ImGuiOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/Log.h"

// [SECTION] Set-up
// [SECTION] Text layout
// [SECTION] Shapes
// [SECTION] Frame

namespace platform::gl {
namespace {

// Glyphs are rasterised once at this height and scaled: texts on the canvas span roughly 20 to
// 120 pixels on a phone-sized window.
constexpr float ATLAS_FONT_SIZE = 64.0f;

ImU32 ToImColor(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

ImVec2 ToImVec2(glm::vec2 point) {
  return {point.x, point.y};
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Text layout
// ---------------------------------------------------------------------------------------------

struct Piece {
  // Points into the run's own string, so the runs must outlive the lines made from them.
  std::string_view text;
  ImU32 color;
  float width;
};

struct Line {
  std::vector<Piece> pieces;
  // Counts the spaces between words but not trailing ones, so centred and right-aligned lines are
  // not pushed aside by spaces nobody sees.
  float width = 0.0f;
};

class TextLayout {
 public:
  TextLayout(ImFont& font, float size) : font_(font), size_(size) {}

  // Greedy filling: words move to a new line when they would pass `maxWidth` (with `wrap`),
  // "\n" always breaks. A word longer than a line stays whole.
  std::vector<Line> Lines(const std::vector<engine::TextRun>& runs, float maxWidth, bool wrap) {
    // Starting with one line means that empty text still takes up one line of height, as does the
    // text after a final line break.
    std::vector<Line> lines(1);
    // Spaces wait here until the next word shows whether the line goes on. They carry over from
    // run to run, so a space that ends one run still separates it from the next.
    float pendingSpace = 0.0f;
    std::vector<Piece> pendingSpaces;
    for (const engine::TextRun& run : runs) {
      const ImU32 color = ToImColor(run.color);
      std::string_view rest = run.text;
      while (!rest.empty()) {
        if (rest.front() == '\n') {
          lines.emplace_back();
          pendingSpace = 0.0f;
          pendingSpaces.clear();
          rest.remove_prefix(1);
          continue;
        }
        const bool space = rest.front() == ' ';
        size_t length = 0;
        // Takes the longest stretch of only spaces or only other characters. Going byte by byte is
        // fine for UTF-8, where no part of a longer character equals a space or a line break.
        while (length < rest.size() && rest[length] != '\n' && (rest[length] == ' ') == space) {
          ++length;
        }
        const Piece piece{rest.substr(0, length), color, Measure(rest.substr(0, length))};
        rest.remove_prefix(length);
        if (space) {
          pendingSpace += piece.width;
          pendingSpaces.push_back(piece);
          continue;
        }
        Line* line = &lines.back();
        // With maxWidth 100, a line of 80, a space of 5 and a word of 15 fit exactly; a word of 20
        // makes 105 and moves down, and the space is dropped. An empty line takes its word
        // whatever the width, so no blank line comes before an overlong word.
        if (wrap && !line->pieces.empty() && line->width + pendingSpace + piece.width > maxWidth) {
          lines.emplace_back();
          // Adding a line may move the vector's storage, so the pointer is fetched again.
          line = &lines.back();
        } else {
          line->pieces.insert(line->pieces.end(), pendingSpaces.begin(), pendingSpaces.end());
          line->width += pendingSpace;
        }
        pendingSpace = 0.0f;
        pendingSpaces.clear();
        line->pieces.push_back(piece);
        line->width += piece.width;
      }
    }
    return lines;
  }

  // The end pointer is passed because a string_view is not zero-terminated; FLT_MAX and a wrap
  // width of 0 keep ImGui from breaking the text itself.
  float Measure(std::string_view text) const {
    return font_.CalcTextSizeA(size_, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  }

 private:
  ImFont& font_;
  float size_;
};

// Which way a text anchor leans: -1, 0 or 1 on each axis (y: -1 is the top).
glm::ivec2 AnchorLean(engine::TextAnchor anchor) {
  // Relies on the anchors being numbered row by row from the top left: 5 gives {1, 0}, the middle
  // of the right side.
  const int index = static_cast<int>(anchor);
  return {index % 3 - 1, index / 3 - 1};
}

// Draws `text` at `position` with a darker copy behind, as the text's style asks.
void DrawPiece(ImDrawList& list, ImFont& font, float size, ImVec2 position, const Piece& piece,
               bool shadow, bool outline) {
  const char* begin = piece.text.data();
  const char* end = begin + piece.text.size();
  // The text's own alpha is carried into the rim and the shadow, so that they fade together with
  // it.
  const float alpha = static_cast<float>((piece.color >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
  if (outline) {
    const ImU32 rim = ImGui::ColorConvertFloat4ToU32(ImVec4(0.05f, 0.05f, 0.08f, 0.85f * alpha));
    // Eight copies shifted this far form the rim: 3 pixels at size 50, and at least 1 so that
    // small text keeps one. An outline takes the place of the shadow when both are asked for.
    const float d = std::max(1.0f, size * 0.06f);
    for (const ImVec2 offset : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d),
                                ImVec2(-d, -d), ImVec2(d, -d), ImVec2(-d, d), ImVec2(d, d)}) {
      list.AddText(&font, size, ImVec2(position.x + offset.x, position.y + offset.y), rim, begin,
                   end);
    }
  } else if (shadow) {
    const ImU32 dark = ImGui::ColorConvertFloat4ToU32(ImVec4(0.0f, 0.0f, 0.0f, 0.55f * alpha));
    const float d = std::max(1.0f, size * 0.06f);
    list.AddText(&font, size, ImVec2(position.x + d, position.y + d), dark, begin, end);
  }
  list.AddText(&font, size, position, piece.color, begin, end);
}

void DrawLines(ImDrawList& list, ImFont& font, float size, const std::vector<Line>& lines,
               ImVec2 topLeft, ImVec2 bottomRight, glm::ivec2 lean, bool shadow, bool outline) {
  const float blockHeight = size * static_cast<float>(lines.size());
  const float boxHeight = bottomRight.y - topLeft.y;
  // Lean -1, 0 and 1 put none, half or all of the free height above the block. Two lines of 20 in
  // a box of 100 leave 60, so a centred block starts 30 down. In a box of no size the free height
  // is -40, and the block starts 20 above the point, centred on it.
  float y = topLeft.y + (boxHeight - blockHeight) * 0.5f * static_cast<float>(lean.y + 1);
  for (const Line& line : lines) {
    const float boxWidth = bottomRight.x - topLeft.x;
    float x = topLeft.x + (boxWidth - line.width) * 0.5f * static_cast<float>(lean.x + 1);
    for (const Piece& piece : line.pieces) {
      DrawPiece(list, font, size, ImVec2(x, y), piece, shadow, outline);
      x += piece.width;
    }
    y += size;
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Shapes
// ---------------------------------------------------------------------------------------------

enum class Shape { Square, Rounded, Circle, Frame };

// Any name not listed here is rounded, and that includes the \"Panel\" and \"Button\" that
// CornerRadius tells apart.
Shape ShapeOf(const std::string& sprite) {
  if (sprite.empty() || sprite == "Square") return Shape::Square;
  if (sprite == "Circle") return Shape::Circle;
  if (sprite == "Frame") return Shape::Frame;
  return Shape::Rounded;
}

// Only adds points to the list's current path; the caller has to fill it. The angle may run
// backwards, which is why the step count uses the absolute difference.
void PathEllipse(ImDrawList& list, ImVec2 center, ImVec2 radius, float from, float to) {
  // One step for about 0.12 radians: a full turn takes 53 segments, a quarter turn 14, and a tiny
  // arc still gets 4.
  const int segments = std::max(4, static_cast<int>(std::ceil(std::abs(to - from) / 0.12f)));
  for (int i = 0; i <= segments; ++i) {
    const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    list.PathLineTo(
        ImVec2(center.x + radius.x * std::cos(angle), center.y + radius.y * std::sin(angle)));
  }
}

// Panels and buttons of the screens keep fixed corners in canvas units whatever their size;
// other rounded shapes round by their short side.
float CornerRadius(const std::string& sprite, float shortSide, float pixelsPerUnit) {
  // At 0.5 pixels per unit a panel corner is 16 pixels, but a panel only 20 pixels high gets 10,
  // half its short side.
  if (sprite == "Panel") return std::min(shortSide * 0.5f, 32.0f * pixelsPerUnit);
  if (sprite == "Button") return std::min(shortSide * 0.5f, 24.0f * pixelsPerUnit);
  return shortSide * 0.22f;
}

void DrawWholeShape(ImDrawList& list, Shape shape, ImVec2 a, ImVec2 b, ImU32 color,
                    float radius) {
  const float shortSide = std::min(b.x - a.x, b.y - a.y);
  switch (shape) {
    case Shape::Square:
      list.AddRectFilled(a, b, color);
      break;
    case Shape::Rounded:
      list.AddRectFilled(a, b, color, radius);
      break;
    case Shape::Frame:
      list.AddRect(a, b, color, shortSide * 0.22f, 0, std::max(1.0f, shortSide * 0.07f));
      break;
    case Shape::Circle: {
      // The radii follow the rectangle on each axis, so a rectangle that is not square gives an
      // ellipse.
      const ImVec2 center((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      PathEllipse(list, center, ImVec2((b.x - a.x) * 0.5f, (b.y - a.y) * 0.5f), 0.0f,
                  2.0f * std::numbers::pi_v<float>);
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
  // The sign carries the direction. From the top (origin 2, -90 degrees), a clockwise amount of
  // 0.25 sweeps to 0 degrees and covers the upper right quarter.
  const float sweep = 2.0f * pi * command.fillAmount * (command.fillClockwise ? 1.0f : -1.0f);
  const ImVec2 center((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  const bool round = shape == Shape::Circle;
  // A corner lies at 1.414 times the half sides on this scaled ellipse, so a reach of 1.5 covers
  // it and the clip below cuts the rest away.
  const float reach = round ? 1.0f : 1.5f;
  const ImVec2 radius((b.x - a.x) * 0.5f * reach, (b.y - a.y) * 0.5f * reach);
  // Passing true intersects with the clip already in force, so the pie cannot spill out of the
  // viewport.
  if (!round) list.PushClipRect(a, b, true);
  // Convex pieces of at most a quarter turn each, without the soft rim that anti-aliasing gives
  // every filled shape: between two pieces it would show as a seam.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  // PathFillConvex needs a convex outline, which a pie of more than half a turn is not. An amount
  // of 0.6 is 2.4 quarters, so it becomes three pieces of 72 degrees.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (pi * 0.5f))));
  for (int i = 0; i < pieces; ++i) {
    const float from = start + sweep * static_cast<float>(i) / static_cast<float>(pieces);
    const float to = start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
    list.PathLineTo(center);
    PathEllipse(list, center, radius, from, to);
    list.PathFillConvex(color);
  }
  // The flags belong to the whole list, so leaving them changed would give later shapes hard
  // edges.
  list.Flags = flags;
  if (!round) list.PopClipRect();
}

void DrawShape(ImDrawList& list, const engine::UIShapeCommand& command, ImVec2 a, ImVec2 b,
               float pixelsPerUnit) {
  const Shape shape = ShapeOf(command.sprite);
  const ImU32 color = ToImColor(command.color);
  // Measured before the fill cuts the rectangle, so a nearly empty bar asks for the same corners
  // as a full one.
  const float radius = CornerRadius(command.sprite, std::min(b.x - a.x, b.y - a.y), pixelsPerUnit);
  // A Simple image ignores its fill amount altogether.
  if (command.type == engine::UIImage::Type::Simple || command.fillAmount >= 1.0f) {
    DrawWholeShape(list, shape, a, b, color, radius);
    return;
  }
  using Method = engine::UIImage::FillMethod;
  const float amount = command.fillAmount;
  switch (command.fillMethod) {
    case Method::Horizontal:
      // Origin 1 holds the right edge still, any other the left. A bar from 0 to 200 at 0.25
      // covers 150 to 200 or 0 to 50.
      if (command.fillOrigin == 1) {
        a.x = b.x - (b.x - a.x) * amount;
      } else {
        b.x = a.x + (b.x - a.x) * amount;
      }
      DrawWholeShape(list, shape, a, b, color, radius);
      break;
    case Method::Vertical:
      // Origin 1 holds the top edge and any other the bottom, since y grows downwards here: 100 to
      // 200 at 0.25 covers 100 to 125 or 175 to 200.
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Set-up
// ---------------------------------------------------------------------------------------------

ImGuiOverlay::ImGuiOverlay(GlslDialect dialect, const std::string& fontFile) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // A null name stops ImGui from writing its settings file to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  // With an error code, exists reports trouble as false instead of throwing, so an unreadable path
  // falls back like a missing one.
  std::error_code error;
  if (std::filesystem::exists(fontFile, error)) {
    font_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), ATLAS_FONT_SIZE, &config);
  }
  if (!font_) {
    engine::Debug::LogWarning("Interface: cannot load the font " + fontFile +
                              "; texts use ImGui's own font");
    // The fallback is rasterised at the same height, so it scales from an equally fine atlas.
    config.SizePixels = ATLAS_FONT_SIZE;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  ImGui_ImplOpenGL3_Init(dialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core");
}

ImGuiOverlay::~ImGuiOverlay() {
  ImGui::SetCurrentContext(context_);
  // The backend keeps its state in the ImGui context and frees GL objects, so it must go before
  // the context does and while OpenGL is still current.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Frame
// ---------------------------------------------------------------------------------------------

int ImGuiOverlay::Draw(const engine::DrawList& scene, const engine::UIDrawList& ui,
                       const engine::Letterbox& letterbox) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  const glm::ivec2 origin = letterbox.viewportOrigin();
  const glm::ivec2 size = letterbox.viewportSize();
  // The display is the whole drawable, bars included, so the pixels that CanvasToDrawable returns
  // can be used as ImGui coordinates unchanged.
  io.DisplaySize = ImVec2(static_cast<float>(letterbox.drawableSize().x),
                          static_cast<float>(letterbox.drawableSize().y));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = 1.0f / 60.0f;  // nothing of ImGui's own animates here
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  list.PushClipRect(
      ImVec2(static_cast<float>(origin.x), static_cast<float>(origin.y)),
      ImVec2(static_cast<float>(origin.x + size.x), static_cast<float>(origin.y + size.y)));
  const float pixelsPerUnit = letterbox.canvas().scale();

  for (const engine::LabelCommand& label : scene.labels()) {
    const float fontPixels = label.fontSize * pixelsPerUnit;
    TextLayout layout(*font_, fontPixels);
    const std::vector<Line> lines = layout.Lines(label.runs, FLT_MAX, false);
    const ImVec2 center = ToImVec2(letterbox.CanvasToDrawable(label.canvasPoint));
    // The same point serves as both corners, so the text is centred on it.
    DrawLines(list, *font_, fontPixels, lines, center, center, {0, 0}, false, label.outline);
  }

  for (const engine::UIDrawCommand& command : ui.commands()) {
    if (command.kind == engine::UIDrawCommand::Kind::Shape) {
      const engine::UIShapeCommand& shape = command.shape;
      // Canvas y grows upwards and drawable y downwards, so the rectangle's max.y gives the top
      // left corner here and min.y the bottom right one.
      const ImVec2 a = ToImVec2(letterbox.CanvasToDrawable({shape.rect.min.x, shape.rect.max.y}));
      const ImVec2 b = ToImVec2(letterbox.CanvasToDrawable({shape.rect.max.x, shape.rect.min.y}));
      // An empty or inverted rectangle draws nothing.
      if (b.x > a.x && b.y > a.y) DrawShape(list, shape, a, b, pixelsPerUnit);
    } else {
      const engine::UITextCommand& text = command.text;
      const ImVec2 a = ToImVec2(letterbox.CanvasToDrawable({text.rect.min.x, text.rect.max.y}));
      const ImVec2 b = ToImVec2(letterbox.CanvasToDrawable({text.rect.max.x, text.rect.min.y}));
      const float fontPixels = text.fontSize * pixelsPerUnit;
      TextLayout layout(*font_, fontPixels);
      // The box width is already in pixels, like the measured words. It guides wrapping and
      // alignment only: text too large for its box is not clipped to it.
      const std::vector<Line> lines = layout.Lines(text.runs, b.x - a.x, text.wrap);
      DrawLines(list, *font_, fontPixels, lines, a, b, AnchorLean(text.alignment), text.shadow,
                false);
    }
  }
  list.PopClipRect();

  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  int drawCalls = 0;
  // ImGui starts a new command when the clip or the texture changes, so a radial fill with its own
  // clip raises this count.
  for (int i = 0; i < data->CmdListsCount; ++i) drawCalls += data->CmdLists[i]->CmdBuffer.Size;
  ImGui_ImplOpenGL3_RenderDrawData(data);
  return drawCalls;
}

}  // namespace platform::gl
