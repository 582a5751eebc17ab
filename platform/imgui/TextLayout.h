#pragma once
// A text laid out once into lines of glyphs, and drawn from that layout every frame wherever it
// stands now. Laying out (decoding, looking glyphs up, measuring words, breaking lines) is most of
// what a text costs, and a text seldom changes while it moves with its block or stays put on a
// screen. Drawing writes exactly the vertices and indices that ImDrawList::AddText writes for
// each word, clipped the same way, so a text drawn from its layout is the text ImGui would draw.
// A text drawn again where and as it was drawn the frame before keeps what it added, and from
// then on appends that.

#include <imgui.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FloatLanes.h"
#include "engine/ui/RichText.h"
#include "platform/imgui/KeptVertices.h"

namespace platform::imgui {

class TextLayout {
 public:
  // Lays `runs` out at `size` pixels. Greedy filling: words move to a new line when they would
  // pass `maxWidth` (with `wrap`), "\n" always breaks. A word longer than a line stays whole.
  void Lay(const ImFont& font, float size, std::span<const engine::TextRun> runs, float maxWidth,
           bool wrap);
  // Whether laying these out again would give this layout: the same texts in the runs (their
  // colours are read when drawing), size and, when wrapping, width.
  bool Holds(float size, std::span<const engine::TextRun> runs, float maxWidth, bool wrap) const;

  // Draws the lines into the box from `topLeft` to `bottomRight`, leaning as `lean` says (-1,
  // 0 or 1 on each axis; y: -1 is the top), each word in the colour of its run in `runs` (the
  // runs it was laid out from, colours as they are now), with a drop shadow or a dark outline.
  void Draw(ImDrawList& list, ImVec2 topLeft, ImVec2 bottomRight, glm::ivec2 lean,
            std::span<const engine::TextRun> runs, bool shadow, bool outline);

 private:
  // A glyph's four corners as its vertices take them (x, y, u, v: top-left, top-right,
  // bottom-right, bottom-left), x and y as offsets from the pen at the laid-out size, so that a
  // vertex is its corner plus the pen.
  struct Glyph {
    engine::FloatLanes corners[4];
    float advance;
    bool visible;
  };
  // A word or a run of spaces of one run of the text: what the drawing of one AddText covers.
  struct Piece {
    uint32_t firstGlyph;
    uint32_t glyphEnd;
    uint32_t run;
    uint32_t bytes;  // its length in the text: ImGui reserves room by it
    float width;
  };
  struct Line {
    uint32_t firstPiece;
    uint32_t pieceEnd;
    float width;
  };

  // Where and how it was last drawn.
  struct Placement {
    ImVec2 topLeft;
    ImVec2 bottomRight;
    glm::ivec2 lean;
    bool shadow;
    bool outline;
  };
  static bool SamePlacement(const Placement& a, const Placement& b);
  bool DrawnAs(const Placement& placement, std::span<const engine::TextRun> runs) const;
  void DrawLines(ImDrawList& list, const Placement& placement,
                 std::span<const engine::TextRun> runs, bool reserved) const;
  // Spaces laid out and waiting for the word after them.
  struct Spaces {
    std::string_view text;
    uint32_t run;
    float width;
  };
  void AddPiece(const ImFont& font, std::string_view text, uint32_t run, float width);
  // Where the next vertex and index go, and the clip rectangle.
  struct Writer {
    ImDrawVert* vertex;
    ImDrawIdx* index;
    unsigned int current;
    ImVec4 clip;
  };
  // Whether a copy of a piece at `position` draws at all: ImGui leaves a text out before it
  // reserves room when it is see-through or wholly above or below the clip rectangle (a piece
  // holds no line break).
  bool Shows(ImVec2 position, ImU32 color, const ImVec4& clip) const;
  // One copy of a piece at `position`, as AddText would draw it, into reserved room.
  void WritePiece(Writer& writer, const Piece& piece, ImVec2 position, ImU32 color) const;

  std::vector<Glyph> glyphs_;
  std::vector<Piece> pieces_;
  std::vector<Line> lines_;
  uint32_t bytes_ = 0;                 // of all pieces
  std::vector<Spaces> pendingSpaces_;  // room kept for the next layout
  // What it was laid out from.
  std::vector<std::string> texts_;
  float size_ = -1.0f;
  float lineHeight_ = 0.0f;
  float maxWidth_ = 0.0f;
  bool wrap_ = false;

  bool drawn_ = false;
  Placement placement_{};
  std::vector<engine::Color> colors_;  // of the runs when last drawn
  // What the last draw added, when it was drawn as the one before it.
  bool kept_ = false;
  KeptVertices vertices_;
};

}  // namespace platform::imgui
