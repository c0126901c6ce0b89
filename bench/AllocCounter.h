#pragma once

#include <cstddef>

/// Counts heap allocations made through operator new in the benchmark executable.
class AllocCounter {
public:
    static size_t count();
    static size_t bytes();
};
