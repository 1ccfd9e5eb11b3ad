// The main of every bench program: each benchmark `X` is measured beside its bare anchor
// `X_Anchor` in paired rounds, and the medians and the ratio printed per work.
//
//   --rounds=N      rounds after the warm-up run (MORAVI_BENCH_ROUNDS; 8 by default)
//   --results=PATH  appends a tab-separated record per work (MORAVI_BENCH_RESULTS)
// Google Benchmark's own flags (--benchmark_filter, --benchmark_min_time...) apply too.
#include "bench/support/Report.h"
#include "bench/support/Rounds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr std::size_t defaultRounds = 8;
constexpr std::size_t mostRounds = 64;

struct Options {
    std::string rounds;
    std::string results;
};

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Takes the runner's own flags out of argv; the rest is Google Benchmark's.
Options takeOptions(int& argc, char** argv)
{
    Options options{environment("MORAVI_BENCH_ROUNDS"), environment("MORAVI_BENCH_RESULTS")};
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument.starts_with("--rounds="))
            options.rounds = argument.substr(std::strlen("--rounds="));
        else if (argument.starts_with("--results="))
            options.results = argument.substr(std::strlen("--results="));
        else
            argv[kept++] = argv[index];
    }
    argc = kept;
    return options;
}

std::optional<std::size_t> roundCount(const std::string& text)
{
    if (text.empty())
        return defaultRounds;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < 1 || value > static_cast<long>(mostRounds))
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

std::string programName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = takeOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    const std::optional<std::size_t> rounds = roundCount(options.rounds);
    if (!rounds) {
        std::fprintf(stderr, "rounds: \"%s\" is no whole number from 1 to %zu\n", options.rounds.c_str(), mostRounds);
        return 2;
    }

    const std::vector<bench::Work> works = bench::pairWorks(bench::warmUp());
    const std::vector<bench::Summary> summaries = bench::runInRounds(works, *rounds);

    std::ofstream results;
    if (!options.results.empty()) {
        results.open(options.results, std::ios::app);
        if (!results) {
            std::fprintf(stderr, "results: cannot write %s\n", options.results.c_str());
            return 1;
        }
    }
    bool failed = false;
    for (const bench::Summary& summary : summaries) {
        std::fputs(bench::humanLines(summary).c_str(), stdout);
        if (results.is_open())
            results << bench::resultRecord(programName(argv[0]), summary);
        failed = failed || !summary.error.empty();
    }
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
