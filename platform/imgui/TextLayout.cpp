#include "platform/imgui/TextLayout.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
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
  lines_.assign(1, Line{0, 0, 0.0f});

  // Spaces wait for the next word: they end up on its line, or are dropped where it breaks.
  struct Spaces {
    std::string_view text;
    uint32_t run;
    float width;
  };
  std::vector<Spaces> pending;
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
    glyphs_.push_back(Glyph{glyph->AdvanceX * scale, glyph->Visible != 0, glyph->X0 * scale,
                            glyph->Y0 * scale, glyph->X1 * scale, glyph->Y1 * scale, glyph->U0,
                            glyph->V0, glyph->U1, glyph->V1});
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

void TextLayout::Draw(ImDrawList& list, ImVec2 topLeft, ImVec2 bottomRight, glm::ivec2 lean,
                      std::span<const engine::TextRun> runs, bool shadow, bool outline) const {
  // ImGui reserves room word by word, and a reservation that would pass 64k vertices starts a
  // new vertex offset. Where the whole text cannot pass it, one reservation for all of it ends
  // the same, at a fraction of the cost.
  const int copies = outline ? 9 : shadow ? 2 : 1;
  const int bytes = static_cast<int>(bytes_) * copies;
  const bool reserved = list._VtxCurrentIdx + static_cast<unsigned int>(bytes) * 4 < (1u << 16);
  const int expected = reserved ? ReserveText(list, bytes) : 0;
  const float size = size_;
  const float blockHeight = size * static_cast<float>(lines_.size());
  const float boxHeight = bottomRight.y - topLeft.y;
  float y = topLeft.y + (boxHeight - blockHeight) * 0.5f * static_cast<float>(lean.y + 1);
  const float d = std::max(1.0f, size * 0.06f);
  for (const Line& line : lines_) {
    const float boxWidth = bottomRight.x - topLeft.x;
    float x = topLeft.x + (boxWidth - line.width) * 0.5f * static_cast<float>(lean.x + 1);
    for (uint32_t p = line.firstPiece; p < line.pieceEnd; ++p) {
      const Piece& piece = pieces_[p];
      const ImU32 color = TextColor(runs[piece.run].color);
      const float alpha = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
      // A darker copy behind, as the text's style asks.
      if (outline) {
        const ImU32 rim = TextColor(engine::Color(0.05f, 0.05f, 0.08f, 0.85f * alpha));
        for (const ImVec2 offset : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d),
                                    ImVec2(-d, -d), ImVec2(d, -d), ImVec2(-d, d), ImVec2(d, d)}) {
          DrawPiece(list, piece, ImVec2(x + offset.x, y + offset.y), rim, reserved);
        }
      } else if (shadow) {
        const ImU32 dark = TextColor(engine::Color(0.0f, 0.0f, 0.0f, 0.55f * alpha));
        DrawPiece(list, piece, ImVec2(x + d, y + d), dark, reserved);
      }
      DrawPiece(list, piece, ImVec2(x, y), color, reserved);
      x += piece.width;
    }
    y += size;
  }
  if (reserved) GiveBackText(list, expected);
}

void TextLayout::DrawPiece(ImDrawList& list, const Piece& piece, ImVec2 position, ImU32 color,
                           bool reserved) const {
  if ((color & IM_COL32_A_MASK) == 0) return;
  // Whole pixels, as ImGui places a text.
  float x = IM_FLOOR(position.x);
  const float y = IM_FLOOR(position.y);
  const ImVec4 clip = list._CmdHeader.ClipRect;
  // A piece holds no line break: wholly below or above the clip rectangle, it draws nothing.
  if (y > clip.w || y + lineHeight_ < clip.y) return;
  const int expected = reserved ? 0 : ReserveText(list, static_cast<int>(piece.bytes));
  ImDrawVert* vertex = list._VtxWritePtr;
  ImDrawIdx* index = list._IdxWritePtr;
  unsigned int current = list._VtxCurrentIdx;
  // Every glyph takes the text's colour: glyphs rasterised by stb_truetype are never coloured.
  for (uint32_t g = piece.firstGlyph; g < piece.glyphEnd; ++g) {
    const Glyph& glyph = glyphs_[g];
    if (glyph.visible) {
      const float x1 = x + glyph.x0;
      const float x2 = x + glyph.x1;
      const float y1 = y + glyph.y0;
      const float y2 = y + glyph.y1;
      if (x1 <= clip.z && x2 >= clip.x) {
        index[0] = static_cast<ImDrawIdx>(current);
        index[1] = static_cast<ImDrawIdx>(current + 1);
        index[2] = static_cast<ImDrawIdx>(current + 2);
        index[3] = static_cast<ImDrawIdx>(current);
        index[4] = static_cast<ImDrawIdx>(current + 2);
        index[5] = static_cast<ImDrawIdx>(current + 3);
        vertex[0] = ImDrawVert{ImVec2(x1, y1), ImVec2(glyph.u0, glyph.v0), color};
        vertex[1] = ImDrawVert{ImVec2(x2, y1), ImVec2(glyph.u1, glyph.v0), color};
        vertex[2] = ImDrawVert{ImVec2(x2, y2), ImVec2(glyph.u1, glyph.v1), color};
        vertex[3] = ImDrawVert{ImVec2(x1, y2), ImVec2(glyph.u0, glyph.v1), color};
        vertex += 4;
        index += 6;
        current += 4;
      }
    }
    x += glyph.advance;
  }
  list._VtxWritePtr = vertex;
  list._IdxWritePtr = index;
  list._VtxCurrentIdx = current;
  if (!reserved) GiveBackText(list, expected);
}

}  // namespace platform::imgui
