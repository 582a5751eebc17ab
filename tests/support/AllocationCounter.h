#pragma once
// The count of heap allocations made so far by a program that includes CountingAllocator.h in one
// of its source files; any source file of that program may read it.

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace testing_support {

inline std::atomic<uint64_t> allocationCount{0};

inline void* CountedAllocation(std::size_t size) noexcept {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace testing_support
