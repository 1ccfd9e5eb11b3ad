#pragma once
// The runner's output: a line per work for people, and a tab-separated record per work
// that scripts/bench collects into its table.
#include "bench/support/Summary.h"

#include <string>

namespace bench {

// "8.21 ms", "134 us", "1.20 s": three significant digits.
std::string formatDuration(double seconds);

// "ratio BM_X: 0.97 (project 8.21 ms, anchor 8.45 ms, cpu time, median of 8 rounds)", or
// "time BM_X: ..." without an anchor, or "failed BM_X: why"; the benchmark's counters on
// a second line when it has any.
std::string humanLines(const Summary& summary);

// program, work, clock ("cpu" or "real"), rounds, project seconds, anchor seconds, ratio,
// project counters, anchor counters ("name=value,..."), error; an empty field for none.
std::string resultRecord(const std::string& program, const Summary& summary);

}  // namespace bench
