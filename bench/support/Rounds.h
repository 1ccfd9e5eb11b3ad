#pragma once
// Runs the benchmarks through Google Benchmark: once to warm up and to learn what is
// registered, then in rounds where each work's two sides run one right after the other.
#include "bench/support/Summary.h"
#include "bench/support/Works.h"

#include <vector>

namespace bench {

// Runs every benchmark the filter selects once, shown as Google Benchmark shows them; the
// instances that ran, in order.
std::vector<Instance> warmUp();

// Runs `works` in `rounds` rounds, the project first in even rounds and the anchor first
// in odd ones (so neither always runs on a machine the other has warmed).
std::vector<Summary> runInRounds(const std::vector<Work>& works, std::size_t rounds);

}  // namespace bench
