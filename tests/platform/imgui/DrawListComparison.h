/*
 * Holds an ImGui draw list against a reference list, buffer by buffer, asserting each buffer's
 * size before its elements are indexed so that a shorter list is never read past its end.
 */
#pragma once
// Two ImGui draw lists compared as a renderer reads them: every vertex and index bit for bit, and
// every command's clip rectangle, texture, offsets and count.

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>

namespace platform::imgui::testing {

// A failed ASSERT returns from this function only; the caller runs on to its next statement.
inline void ExpectSameDrawList(const ImDrawList& drawn, const ImDrawList& expected) {
  ASSERT_EQ(drawn.VtxBuffer.Size, expected.VtxBuffer.Size);
  for (int i = 0; i < drawn.VtxBuffer.Size; ++i) {
    ASSERT_EQ(std::memcmp(&drawn.VtxBuffer[i], &expected.VtxBuffer[i], sizeof(ImDrawVert)), 0)
        << "vertex " << i << " at " << drawn.VtxBuffer[i].pos.x << ", " << drawn.VtxBuffer[i].pos.y
        << " instead of " << expected.VtxBuffer[i].pos.x << ", " << expected.VtxBuffer[i].pos.y;
  }
  ASSERT_EQ(drawn.IdxBuffer.Size, expected.IdxBuffer.Size);
  for (int i = 0; i < drawn.IdxBuffer.Size; ++i) {
    ASSERT_EQ(drawn.IdxBuffer[i], expected.IdxBuffer[i]) << "index " << i;
  }
  ASSERT_EQ(drawn.CmdBuffer.Size, expected.CmdBuffer.Size);
  for (int i = 0; i < drawn.CmdBuffer.Size; ++i) {
    const ImDrawCmd& mine = drawn.CmdBuffer[i];
    const ImDrawCmd& theirs = expected.CmdBuffer[i];
    EXPECT_EQ(std::memcmp(&mine.ClipRect, &theirs.ClipRect, sizeof(ImVec4)), 0) << "command " << i;
    EXPECT_EQ(mine.TextureId, theirs.TextureId) << "command " << i;
    EXPECT_EQ(mine.VtxOffset, theirs.VtxOffset) << "command " << i;
    EXPECT_EQ(mine.IdxOffset, theirs.IdxOffset) << "command " << i;
    EXPECT_EQ(mine.ElemCount, theirs.ElemCount) << "command " << i;
  }
  // Equal buffers can still leave different writing positions: this is the index the next vertex
  // would get, counted from the current vertex offset, so it decides what later appends write.
  EXPECT_EQ(drawn._VtxCurrentIdx, expected._VtxCurrentIdx);
}

}  // namespace platform::imgui::testing
