#pragma once
// What one shape or text added to a draw list, kept so that a later frame that draws it the same
// appends it again instead of building it: its vertices and its indices, with the number its
// first vertex had, so that the indices are moved on only when that number differs (a frame's
// vertex count restarts where the frame passes 64k vertices).

#include <imgui.h>

#include <vector>

namespace platform::imgui {

class KeptVertices {
 public:
  // Where in `list` the piece to keep starts.
  void Begin(const ImDrawList& list);
  // Keeps what `list` gained since Begin.
  void Keep(const ImDrawList& list);
  void Clear();

  bool empty() const { return vertices_.empty(); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int indexCount() const { return static_cast<int>(indices_.size()); }
  // Writes the piece into room reserved in `list` (ImDrawList::PrimReserve), as a drawing does.
  void AppendReserved(ImDrawList& list) const;

 private:
  int firstVertex_ = 0;
  int firstIndex_ = 0;
  std::vector<ImDrawVert> vertices_;
  std::vector<ImDrawIdx> indices_;
  unsigned int firstNumber_ = 0;  // of the first vertex, in the indices
};

}  // namespace platform::imgui
