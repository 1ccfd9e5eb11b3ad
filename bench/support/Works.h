#pragma once
// What the runner measures: each benchmark `X` that has a bare anchor `X_Anchor` (the same
// work done with the raw libraries) makes a pair; any other benchmark stands alone.
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A registered benchmark instance as Google Benchmark names it.
struct Instance {
    std::string name;       // the whole name, e.g. "BM_Scroll/6/real_time"
    std::string function;   // "BM_Scroll"
    std::string args;       // "6"
    bool realTime = false;  // measured by the wall clock (UseRealTime, UseManualTime)
};

struct Work {
    std::string label;                  // the project's function name and its arguments
    std::string project;                // the project's instance name
    std::optional<std::string> anchor;  // the anchor's instance name
    // A pair is measured by the wall clock when either side asks for it, so that both
    // sides are always read from the same clock.
    bool realTime = false;
};

inline constexpr const char* anchorSuffix = "_Anchor";

// The works of `instances`, in the order the projects' benchmarks were registered; an
// anchor without its project stands alone under its own name.
std::vector<Work> pairWorks(const std::vector<Instance>& instances);

}  // namespace bench
