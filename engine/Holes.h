#pragma once
// Lists that keep their order while members leave from the middle: a member that leaves leaves a
// hole in its place, and the holes are closed later in one pass, at the latest once they are a
// quarter of the list. So leaving costs the same wherever the member stood, and closing costs a
// few moves for each member that left.

#include <algorithm>
#include <cstddef>

namespace engine {

inline bool HolesWorthClosing(size_t holes, size_t size) {
  return holes != 0 && holes * 4 >= size;
}

// Removes the holes of `list` in order; `renumber(i)` tells each element from the first hole on
// of its new place (those before it stay where they are).
template <class List, class IsHole, class Renumber>
void CloseHoles(List& list, IsHole isHole, Renumber renumber) {
  const auto first = std::find_if(list.begin(), list.end(), isHole);
  if (first == list.end()) return;
  const size_t from = static_cast<size_t>(first - list.begin());
  list.erase(std::remove_if(first, list.end(), isHole), list.end());
  for (size_t i = from; i < list.size(); ++i) renumber(i);
}

}  // namespace engine
