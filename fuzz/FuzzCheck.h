#pragma once
// What a fuzz harness uses beside the code under test: a check that stops the run (and so
// reports the input) when a property of the code does not hold.
#include <cstdio>
#include <cstdlib>

// Stops with `what` when `condition` is false; libFuzzer then saves the input.
inline void fuzzCheck(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
