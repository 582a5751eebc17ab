// Counts the heap allocations of the game tests, for those that show a path makes none (read
// through tests/support/AllocationCounter.h).

#include "tests/support/CountingAllocator.h"
