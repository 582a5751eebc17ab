// The game tests count heap allocations, so that a test can show a stretch of play makes none.
#include "tests/support/CountingAllocator.h"
