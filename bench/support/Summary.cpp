/*
 * Reduces each side's per-round samples to medians: one for the seconds, one per counter name,
 * and, for a pair, the median of the per-round project-to-anchor ratios. summarise keeps the
 * project's error ahead of the anchor's and returns only the label, the clock choice and that
 * error when either side failed.
 */
#include "bench/support/Summary.h"

#include <algorithm>

namespace bench {
namespace {

// Gathers each counter's values over the rounds by name, so a counter missing from some rounds
// takes the median of only the rounds that reported it.
std::map<std::string, double> medianCounters(const std::vector<Sample>& rounds)
{
    std::map<std::string, std::vector<double>> values;
    for (const Sample& sample : rounds)
        for (const auto& [name, value] : sample.counters)
            values[name].push_back(value);
    std::map<std::string, double> medians;
    for (auto& [name, list] : values)
        medians[name] = median(std::move(list));
    return medians;
}

std::vector<double> secondsOf(const std::vector<Sample>& rounds)
{
    std::vector<double> seconds;
    for (const Sample& sample : rounds)
        seconds.push_back(sample.seconds);
    return seconds;
}

}  // namespace

// Sorts its own copy; for an even count the two middle values are averaged, e.g. {3, 1, 4, 2}
// sorts to 1 2 3 4, middle is 2, giving (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Summary summarise(const std::string& label, bool realTime, const Side& project, const std::optional<Side>& anchor)
{
    Summary summary;
    summary.label = label;
    summary.realTime = realTime;
    // The anchor's error is read only when the project has none.
    summary.error = !project.error.empty() ? project.error : anchor ? anchor->error : "";
    if (!summary.error.empty())
        return summary;
    summary.rounds = project.rounds.size();
    summary.project = median(secondsOf(project.rounds));
    summary.projectCounters = medianCounters(project.rounds);
    if (!anchor)
        return summary;
    summary.anchor = median(secondsOf(anchor->rounds));
    summary.anchorCounters = medianCounters(anchor->rounds);
    std::vector<double> ratios;
    // Ratios pair rounds by index over the shorter side, skipping rounds whose anchor took 0
    // seconds; a project round of 0.002 s against 0.001 s gives 2. With no usable round the ratio
    // stays empty.
    for (std::size_t round = 0; round < std::min(project.rounds.size(), anchor->rounds.size()); ++round)
        if (anchor->rounds[round].seconds > 0)
            ratios.push_back(project.rounds[round].seconds / anchor->rounds[round].seconds);
    if (!ratios.empty())
        summary.ratio = median(std::move(ratios));
    return summary;
}

}  // namespace bench
