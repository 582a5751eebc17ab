#include "platform/imgui/TextLayout.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string_view>

namespace platform::imgui {
namespace {

ImU32 TextColor(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

}  // namespace

bool TextLayout::Holds(float size, std::span<const engine::TextRun> runs, float maxWidth,
                       bool wrap) const {
  if (size != size_ || wrap != wrap_ || (wrap && maxWidth != maxWidth_)) return false;
  if (runs.size() != texts_.size()) return false;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].text != texts_[i]) return false;
  }
  return true;
}

void TextLayout::Lay(const ImFont& font, float size, std::span<const engine::TextRun> runs,
                     float maxWidth, bool wrap) {
  size_ = size;
  lineHeight_ = font.FontSize * (size / font.FontSize);
  maxWidth_ = maxWidth;
  wrap_ = wrap;
  texts_.resize(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) texts_[i].assign(runs[i].text);
  glyphs_.clear();
  pieces_.clear();
  bytes_ = 0;
  drawn_ = false;
  kept_ = false;
  lines_.assign(1, Line{0, 0, 0.0f});

  // Spaces wait for the next word: they end up on its line, or are dropped where it breaks.
  std::vector<Spaces>& pending = pendingSpaces_;
  pending.clear();
  float pendingWidth = 0.0f;
  const auto measure = [&](std::string_view text) {
    return font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  };
  for (uint32_t run = 0; run < runs.size(); ++run) {
    std::string_view rest = runs[run].text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        lines_.push_back(Line{static_cast<uint32_t>(pieces_.size()),
                              static_cast<uint32_t>(pieces_.size()), 0.0f});
        pendingWidth = 0.0f;
        pending.clear();
        rest.remove_prefix(1);
        continue;
      }
      const bool space = rest.front() == ' ';
      size_t length = 0;
      while (length < rest.size() && rest[length] != '\n' && (rest[length] == ' ') == space) {
        ++length;
      }
      const std::string_view text = rest.substr(0, length);
      const float width = measure(text);
      rest.remove_prefix(length);
      if (space) {
        pendingWidth += width;
        pending.push_back({text, run, width});
        continue;
      }
      if (wrap && lines_.back().pieceEnd > lines_.back().firstPiece &&
          lines_.back().width + pendingWidth + width > maxWidth) {
        lines_.push_back(Line{static_cast<uint32_t>(pieces_.size()),
                              static_cast<uint32_t>(pieces_.size()), 0.0f});
      } else {
        for (const Spaces& spaces : pending) AddPiece(font, spaces.text, spaces.run, spaces.width);
        lines_.back().width += pendingWidth;
      }
      pendingWidth = 0.0f;
      pending.clear();
      AddPiece(font, text, run, width);
      lines_.back().width += width;
    }
  }
}

void TextLayout::AddPiece(const ImFont& font, std::string_view text, uint32_t run, float width) {
  const float scale = size_ / font.FontSize;
  Piece piece{static_cast<uint32_t>(glyphs_.size()), 0, run, static_cast<uint32_t>(text.size()),
              width};
  const char* s = text.data();
  const char* end = s + text.size();
  // Decoded as ImGui's text drawing decodes: control characters other than a line break draw
  // as glyphs when the font has one, a carriage return not at all.
  while (s < end) {
    unsigned int c = static_cast<unsigned char>(*s);
    if (c < 0x80) {
      s += 1;
    } else {
      s += ImTextCharFromUtf8(&c, s, end);
      if (c == 0) break;
    }
    if (c == '\r') continue;
    const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(c));
    if (!glyph) continue;
    const float x0 = glyph->X0 * scale;
    const float y0 = glyph->Y0 * scale;
    const float x1 = glyph->X1 * scale;
    const float y1 = glyph->Y1 * scale;
    glyphs_.push_back(Glyph{{{x0, y0, glyph->U0, glyph->V0},
                             {x1, y0, glyph->U1, glyph->V0},
                             {x1, y1, glyph->U1, glyph->V1},
                             {x0, y1, glyph->U0, glyph->V1}},
                            glyph->AdvanceX * scale,
                            glyph->Visible != 0});
  }
  piece.glyphEnd = static_cast<uint32_t>(glyphs_.size());
  pieces_.push_back(piece);
  bytes_ += piece.bytes;
  lines_.back().pieceEnd = static_cast<uint32_t>(pieces_.size());
}

namespace {

// Room for `bytes` characters, as ImGui's text drawing reserves it; returns the index count to
// give back from.
int ReserveText(ImDrawList& list, int bytes) {
  const int expected = list.IdxBuffer.Size + bytes * 6;
  list.PrimReserve(bytes * 6, bytes * 4);
  return expected;
}

// Gives back the room reserved and left unwritten (clipped glyphs, spaces).
void GiveBackText(ImDrawList& list, int expected) {
  list.VtxBuffer.Size = static_cast<int>(list._VtxWritePtr - list.VtxBuffer.Data);
  list.IdxBuffer.Size = static_cast<int>(list._IdxWritePtr - list.IdxBuffer.Data);
  list.CmdBuffer[list.CmdBuffer.Size - 1].ElemCount -=
      static_cast<unsigned int>(expected - list.IdxBuffer.Size);
}

}  // namespace

bool TextLayout::SamePlacement(const Placement& a, const Placement& b) {
  return a.topLeft.x == b.topLeft.x && a.topLeft.y == b.topLeft.y &&
         a.bottomRight.x == b.bottomRight.x && a.bottomRight.y == b.bottomRight.y &&
         a.lean == b.lean && a.shadow == b.shadow && a.outline == b.outline;
}

bool TextLayout::DrawnAs(const Placement& placement, std::span<const engine::TextRun> runs) const {
  if (!drawn_ || !SamePlacement(placement, placement_)) return false;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!(runs[i].color == colors_[i])) return false;
  }
  return true;
}

void TextLayout::Draw(ImDrawList& list, ImVec2 topLeft, ImVec2 bottomRight, glm::ivec2 lean,
                      std::span<const engine::TextRun> runs, bool shadow, bool outline) {
  const Placement placement{topLeft, bottomRight, lean, shadow, outline};
  const bool again = DrawnAs(placement, runs);
  if (!again) {
    drawn_ = true;
    placement_ = placement;
    colors_.resize(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) colors_[i] = runs[i].color;
    kept_ = false;
  }
  // ImGui reserves room word by word, and a reservation that would pass 64k vertices starts a
  // new vertex offset. Where the whole text cannot pass it, one reservation for all of it ends
  // the same, at a fraction of the cost.
  const int copies = outline ? 9 : shadow ? 2 : 1;
  const int bytes = static_cast<int>(bytes_) * copies;
  const bool reserved = list._VtxCurrentIdx + static_cast<unsigned int>(bytes) * 4 < (1u << 16);
  if (!reserved) {
    DrawLines(list, placement, runs, false);
    return;
  }
  // A text that stays put is kept from its second frame there on.
  if (again && !kept_) vertices_.Begin(list);
  const int expected = ReserveText(list, bytes);
  if (again && kept_) {
    vertices_.AppendReserved(list);
  } else {
    DrawLines(list, placement, runs, true);
  }
  GiveBackText(list, expected);
  if (again && !kept_) {
    vertices_.Keep(list);
    kept_ = true;
  }
}

void TextLayout::DrawLines(ImDrawList& list, const Placement& placement,
                           std::span<const engine::TextRun> runs, bool reserved) const {
  Writer writer{list._VtxWritePtr, list._IdxWritePtr, list._VtxCurrentIdx,
                list._CmdHeader.ClipRect};
  // One copy of a piece: into the room reserved for the whole text, or into room of its own.
  const auto draw = [&](const Piece& piece, ImVec2 position, ImU32 color) {
    if (!Shows(position, color, writer.clip)) return;
    if (reserved) {
      WritePiece(writer, piece, position, color);
      return;
    }
    const int expected = ReserveText(list, static_cast<int>(piece.bytes));
    writer = Writer{list._VtxWritePtr, list._IdxWritePtr, list._VtxCurrentIdx, writer.clip};
    WritePiece(writer, piece, position, color);
    list._VtxWritePtr = writer.vertex;
    list._IdxWritePtr = writer.index;
    list._VtxCurrentIdx = writer.current;
    GiveBackText(list, expected);
  };
  const float size = size_;
  const float blockHeight = size * static_cast<float>(lines_.size());
  const float boxHeight = placement.bottomRight.y - placement.topLeft.y;
  float y = placement.topLeft.y +
            (boxHeight - blockHeight) * 0.5f * static_cast<float>(placement.lean.y + 1);
  const float d = std::max(1.0f, size * 0.06f);
  for (const Line& line : lines_) {
    const float boxWidth = placement.bottomRight.x - placement.topLeft.x;
    float x = placement.topLeft.x +
              (boxWidth - line.width) * 0.5f * static_cast<float>(placement.lean.x + 1);
    for (uint32_t p = line.firstPiece; p < line.pieceEnd; ++p) {
      const Piece& piece = pieces_[p];
      const ImU32 color = TextColor(runs[piece.run].color);
      const float alpha = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
      // A darker copy behind, as the text's style asks.
      if (placement.outline) {
        const ImU32 rim = TextColor(engine::Color(0.05f, 0.05f, 0.08f, 0.85f * alpha));
        for (const ImVec2 offset : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d),
                                    ImVec2(-d, -d), ImVec2(d, -d), ImVec2(-d, d), ImVec2(d, d)}) {
          draw(piece, ImVec2(x + offset.x, y + offset.y), rim);
        }
      } else if (placement.shadow) {
        const ImU32 dark = TextColor(engine::Color(0.0f, 0.0f, 0.0f, 0.55f * alpha));
        draw(piece, ImVec2(x + d, y + d), dark);
      }
      draw(piece, ImVec2(x, y), color);
      x += piece.width;
    }
    y += size;
  }
  if (reserved) {
    list._VtxWritePtr = writer.vertex;
    list._IdxWritePtr = writer.index;
    list._VtxCurrentIdx = writer.current;
  }
}

bool TextLayout::Shows(ImVec2 position, ImU32 color, const ImVec4& clip) const {
  if ((color & IM_COL32_A_MASK) == 0) return false;
  const float y = IM_FLOOR(position.y);
  return !(y > clip.w || y + lineHeight_ < clip.y);
}

void TextLayout::WritePiece(Writer& writer, const Piece& piece, ImVec2 position,
                            ImU32 color) const {
  // Whole pixels, as ImGui places a text; the pen moves on by each glyph's advance in turn.
  float x = IM_FLOOR(position.x);
  const float y = IM_FLOOR(position.y);
  ImDrawVert* vertex = writer.vertex;
  ImDrawIdx* index = writer.index;
  unsigned int current = writer.current;
  const float clipLeft = writer.clip.x;
  const float clipRight = writer.clip.z;
  // Every glyph takes the text's colour: glyphs rasterised by stb_truetype are never coloured.
  const Glyph* const end = glyphs_.data() + piece.glyphEnd;
  for (const Glyph* glyph = glyphs_.data() + piece.firstGlyph; glyph != end; ++glyph) {
    if (glyph->visible) {
      // Adding zero leaves the texture coordinates as they are.
      const engine::FloatLanes pen{x, y, 0.0f, 0.0f};
      const engine::FloatLanes topLeft = glyph->corners[0] + pen;
      const engine::FloatLanes topRight = glyph->corners[1] + pen;
      // Glyphs wholly left or right of the clip rectangle are left out, as ImGui does.
      if (topLeft[0] <= clipRight && topRight[0] >= clipLeft) {
        const engine::FloatLanes bottomRight = glyph->corners[2] + pen;
        const engine::FloatLanes bottomLeft = glyph->corners[3] + pen;
        index[0] = static_cast<ImDrawIdx>(current);
        index[1] = static_cast<ImDrawIdx>(current + 1);
        index[2] = static_cast<ImDrawIdx>(current + 2);
        index[3] = static_cast<ImDrawIdx>(current);
        index[4] = static_cast<ImDrawIdx>(current + 2);
        index[5] = static_cast<ImDrawIdx>(current + 3);
        // A vertex is its position and texture coordinates, four floats, then its colour.
        static_assert(sizeof(ImDrawVert) == sizeof(engine::FloatLanes) + sizeof(ImU32));
        std::memcpy(static_cast<void*>(&vertex[0]), &topLeft, sizeof topLeft);
        std::memcpy(static_cast<void*>(&vertex[1]), &topRight, sizeof topRight);
        std::memcpy(static_cast<void*>(&vertex[2]), &bottomRight, sizeof bottomRight);
        std::memcpy(static_cast<void*>(&vertex[3]), &bottomLeft, sizeof bottomLeft);
        vertex[0].col = color;
        vertex[1].col = color;
        vertex[2].col = color;
        vertex[3].col = color;
        vertex += 4;
        index += 6;
        current += 4;
      }
    }
    x += glyph->advance;
  }
  writer.vertex = vertex;
  writer.index = index;
  writer.current = current;
}

}  // namespace platform::imgui
