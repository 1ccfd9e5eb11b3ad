#pragma once
// The most bytes allocated through operator new on this thread and not yet freed while a
// meter lives: what a piece of work holds at its peak. This suite's operator new counts
// them (a thread-local tally; other threads and plain malloc are not counted).
#include <cstddef>

class AllocationMeter {
public:
    AllocationMeter();
    ~AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    std::size_t peakBytes() const;
};
