#pragma once

#include <cstddef>

// Memory that runs out on demand: while one of these lives, any one allocation of `from` bytes
// or more throws std::bad_alloc, as an allocation larger than the memory left does.
class MemoryFails {
public:
    explicit MemoryFails(std::size_t from);
    ~MemoryFails();
    MemoryFails(const MemoryFails&) = delete;
    MemoryFails& operator=(const MemoryFails&) = delete;
};
