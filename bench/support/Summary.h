#pragma once
// A work's figures over the rounds: the medians of each side and the median of the rounds'
// ratios (each round runs both sides one after the other, so a round's ratio sees the same
// machine load on both sides; the median of those is steadier than a ratio of medians).
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// One side's run in one round.
struct Sample {
    double seconds = 0;                      // per iteration, by the work's clock
    std::map<std::string, double> counters;  // the benchmark's own figures (rates computed)
};

struct Side {
    std::vector<Sample> rounds;
    std::string error;  // why a run failed; no figures then
};

struct Summary {
    std::string label;
    bool realTime = false;
    std::size_t rounds = 0;
    double project = 0;  // seconds
    std::optional<double> anchor;
    std::optional<double> ratio;
    std::map<std::string, double> projectCounters;
    std::map<std::string, double> anchorCounters;
    std::string error;
};

// The median; 0 for none.
double median(std::vector<double> values);

// `anchor` is empty for a work that has no anchor. A failure of either side is the
// summary's error.
Summary summarise(const std::string& label, bool realTime, const Side& project, const std::optional<Side>& anchor);

}  // namespace bench
