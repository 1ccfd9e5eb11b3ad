/*
 * Replaces the global operator new and delete so that every block comes from malloc. While a meter
 * is running on a thread, each block's usable size is added to or subtracted from that thread's
 * running total, and the highest total is kept. Constructing a meter zeroes the total and the peak
 * and starts counting. Destroying it stops counting, and peakBytes reads the peak in between.
 * Other threads and direct malloc calls never touch the tally.
 */
#include "tests/foundation/AllocationMeter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

thread_local bool meterRunning = false;
thread_local long long meteredHeldBytes = 0;  // below zero when older blocks are freed
thread_local long long meteredPeakBytes = 0;

void* meteredAllocate(std::size_t size)
{
    // A zero-byte request still gets a distinct non-null block, which operator new must return.
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    if (meterRunning) {
        // Counts the usable size, which can exceed the request, so that release subtracts exactly
        // the same amount for the same block.
        meteredHeldBytes += static_cast<long long>(malloc_usable_size(block));
        if (meteredHeldBytes > meteredPeakBytes)
            meteredPeakBytes = meteredHeldBytes;
    }
    return block;
}

void meteredRelease(void* block) noexcept
{
    // Blocks taken before the meter started are subtracted too. The peak starts at zero, so such
    // dips never raise it.
    if (block && meterRunning)
        meteredHeldBytes -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size)
{
    return meteredAllocate(size);
}

void* operator new[](std::size_t size)
{
    return meteredAllocate(size);
}

void operator delete(void* block) noexcept
{
    meteredRelease(block);
}

void operator delete[](void* block) noexcept
{
    meteredRelease(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    meteredRelease(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    meteredRelease(block);
}

AllocationMeter::AllocationMeter()
{
    meteredHeldBytes = meteredPeakBytes = 0;
    meterRunning = true;
}

AllocationMeter::~AllocationMeter()
{
    meterRunning = false;
}

std::size_t AllocationMeter::peakBytes() const
{
    return static_cast<std::size_t>(meteredPeakBytes);
}
