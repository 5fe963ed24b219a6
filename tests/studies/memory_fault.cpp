/*
 * Replaces the global allocation functions so that a test can make large allocations fail.
 * MemoryFails stores a byte threshold in a shared atomic when it is made and resets it to the
 * maximum when it ends. The plain operator new refuses any request at or above that threshold. The
 * array and nothrow forms forward to the plain form, so the one threshold governs them all. The
 * destructor does not restore an earlier threshold, so two of these do not nest.
 */
#include "memory_fault.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::atomic<std::size_t> refusedFrom{std::numeric_limits<std::size_t>::max()};
}

MemoryFails::MemoryFails(std::size_t from)
{
    refusedFrom = from;
}

MemoryFails::~MemoryFails()
{
    refusedFrom = std::numeric_limits<std::size_t>::max();
}

// Every allocation of the program but the over-aligned ones goes through these, to malloc and
// free, so that the one refused fails as any would.
void* operator new(std::size_t size)
{
    if (size >= refusedFrom.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    // malloc(0) may return null, so a zero-byte request asks for one byte to give back a usable
    // pointer.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return ::operator new(size, nothrow);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
