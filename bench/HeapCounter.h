#pragma once
// Counts every heap allocation of the program at the C level, so that what libraries allocate
// with malloc (Box2D does) is counted along with operator new (which ends in malloc). It
// replaces malloc and its family by forwarding to the C library's own entry points, so include
// it in exactly one source file of a program, and not together with CountingAllocator.h.

#include <cstddef>

#include "tests/support/AllocationCounter.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) {
  testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
  testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(memory, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  void* memory = __libc_memalign(alignment, size);
  if (!memory) return 12;  // ENOMEM
  *out = memory;
  return 0;
}
void free(void* memory) { __libc_free(memory); }
}
