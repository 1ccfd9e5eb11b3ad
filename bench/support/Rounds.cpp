/*
 * Drives Google Benchmark with a reporter that keeps each iteration run as an Observation. warmUp
 * runs every registered benchmark once with console output and returns their instances.
 * runInRounds then reruns each work's project and anchor one at a time through an exact-name
 * filter, alternating which goes first each round. It appends each round's seconds and counters to
 * a Side and passes the sides to summarise. Once a side records an error, it is not run again.
 */
#include "bench/support/Rounds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace bench {
namespace {

struct Observation {
    Instance instance;
    double realSeconds = 0;
    double cpuSeconds = 0;
    std::map<std::string, double> counters;
    std::string error;
};

// Keeps what each run measured; shows the runs as the console reporter does when asked.
class Collector : public benchmark::ConsoleReporter {
public:
    // Console formatting options such as colour are used only when stdout is a terminal.
    explicit Collector(bool show) : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None), show_(show) {}

    bool ReportContext(const Context& context) override
    {
        // Returning true while silent lets the runs go ahead.
        return show_ ? ConsoleReporter::ReportContext(context) : true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        if (show_)
            ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                observations.push_back(observe(run));
    }

    std::vector<Observation> observations;

private:
    static Observation observe(const Run& run)
    {
        Observation observation;
        observation.instance = {
            run.benchmark_name(), run.run_name.function_name, run.run_name.args, !run.run_name.time_type.empty()};
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        // Adjusted times are per iteration in the run's unit. Dividing by the multiplier gives
        // seconds: 8.21 ms with a multiplier of 1e3 gives 0.00821.
        observation.realSeconds = run.GetAdjustedRealTime() / unit;
        observation.cpuSeconds = run.GetAdjustedCPUTime() / unit;
        for (const auto& [name, counter] : run.counters)
            observation.counters[name] = counter.value;
        if (run.error_occurred)
            observation.error = run.error_message.empty() ? "the benchmark failed" : run.error_message;
        return observation;
    }

    bool show_;
};

// `name` as a regular expression that matches it alone.
std::string exactly(const std::string& name)
{
    std::string pattern = "^";
    for (char c : name) {
        // Regex metacharacters are escaped, so "BM_X/8" becomes "^BM_X/8$" and "BM_X" cannot also
        // match "BM_X_Anchor".
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

std::optional<Observation> runOnce(const std::string& name)
{
    Collector collector(false);
    benchmark::RunSpecifiedBenchmarks(&collector, exactly(name));
    if (collector.observations.empty())
        return std::nullopt;
    // If the filter produced several runs, the last one counts.
    return collector.observations.back();
}

// Runs one side once more into `side`; a failure ends that side's figures.
void measure(const std::string& name, bool realTime, Side& side)
{
    if (!side.error.empty())
        return;
    std::optional<Observation> observation = runOnce(name);
    if (!observation) {
        side.error = "did not run";
        return;
    }
    if (!observation->error.empty()) {
        side.error = observation->error;
        return;
    }
    side.rounds.push_back({realTime ? observation->realSeconds : observation->cpuSeconds, observation->counters});
}

}  // namespace

std::vector<Instance> warmUp()
{
    Collector collector(true);
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::vector<Instance> instances;
    for (const Observation& observation : collector.observations)
        instances.push_back(observation.instance);
    return instances;
}

std::vector<Summary> runInRounds(const std::vector<Work>& works, std::size_t rounds)
{
    std::vector<Side> projects(works.size());
    std::vector<Side> anchors(works.size());
    for (std::size_t round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "round %zu of %zu\n", round + 1, rounds);
        for (std::size_t index = 0; index < works.size(); ++index) {
            const Work& work = works[index];
            // Odd rounds run the anchor first, so neither side always has the earlier position.
            const bool anchorFirst = round % 2 == 1;
            if (work.anchor && anchorFirst)
                measure(*work.anchor, work.realTime, anchors[index]);
            measure(work.project, work.realTime, projects[index]);
            if (work.anchor && !anchorFirst)
                measure(*work.anchor, work.realTime, anchors[index]);
        }
    }
    std::vector<Summary> summaries;
    for (std::size_t index = 0; index < works.size(); ++index) {
        const Work& work = works[index];
        summaries.push_back(summarise(work.label, work.realTime, projects[index],
            work.anchor ? std::optional<Side>(anchors[index]) : std::nullopt));
    }
    return summaries;
}

}  // namespace bench
