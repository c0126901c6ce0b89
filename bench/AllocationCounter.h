#pragma once

#include <cstdint>

/// Number of global operator new calls so far in this process (the benchmark executable replaces
/// the global allocation functions to count them). Read it before and after the code under test.
int64_t AllocationCount();
