#include "platform/imgui/KeptVertices.h"

#include <algorithm>
#include <cstring>

namespace platform::imgui {
namespace {

// `count` indices moved on by `offset`, eight at a time.
void OffsetIndices(const ImDrawIdx* from, size_t count, ImDrawIdx offset, ImDrawIdx* to) {
  typedef ImDrawIdx IndexLanes __attribute__((vector_size(16)));
  constexpr size_t LANES = sizeof(IndexLanes) / sizeof(ImDrawIdx);
  size_t i = 0;
  for (; i + LANES <= count; i += LANES) {
    IndexLanes lanes;
    std::memcpy(&lanes, from + i, sizeof(lanes));
    lanes += offset;
    std::memcpy(to + i, &lanes, sizeof(lanes));
  }
  for (; i < count; ++i) to[i] = static_cast<ImDrawIdx>(from[i] + offset);
}

// `to` holds [first, last); its room grows by doubling, so that a shape that grows a little
// every frame (a pulsing icon, a sliding panel) seldom reaches for the heap.
template <class T>
void AssignGrowing(std::vector<T>& to, const T* first, const T* last) {
  const size_t count = static_cast<size_t>(last - first);
  if (count > to.capacity()) to.reserve(std::max(count, 2 * to.capacity()));
  to.assign(first, last);
}

}  // namespace

void KeptVertices::Begin(const ImDrawList& list) {
  firstVertex_ = list.VtxBuffer.Size;
  firstIndex_ = list.IdxBuffer.Size;
}

void KeptVertices::Keep(const ImDrawList& list) {
  AssignGrowing(vertices_, list.VtxBuffer.Data + firstVertex_,
                list.VtxBuffer.Data + list.VtxBuffer.Size);
  // The first vertex has the number its last one's successor has, less their count.
  firstNumber_ =
      list._VtxCurrentIdx - static_cast<unsigned int>(list.VtxBuffer.Size - firstVertex_);
  AssignGrowing(indices_, list.IdxBuffer.Data + firstIndex_,
                list.IdxBuffer.Data + list.IdxBuffer.Size);
}

void KeptVertices::Clear() {
  vertices_.clear();
  indices_.clear();
}

void KeptVertices::AppendReserved(ImDrawList& list) const {
  std::copy(vertices_.begin(), vertices_.end(), list._VtxWritePtr);
  // Mostly what came before it in the frame is as long as it was.
  if (list._VtxCurrentIdx == firstNumber_) {
    std::copy(indices_.begin(), indices_.end(), list._IdxWritePtr);
  } else {
    OffsetIndices(indices_.data(), indices_.size(),
                  static_cast<ImDrawIdx>(list._VtxCurrentIdx - firstNumber_), list._IdxWritePtr);
  }
  list._VtxWritePtr += vertices_.size();
  list._IdxWritePtr += indices_.size();
  list._VtxCurrentIdx += static_cast<unsigned int>(vertices_.size());
}

}  // namespace platform::imgui
