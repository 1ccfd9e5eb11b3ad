// Benchmarks of made-up durations (manual time, so every run measures the same) for the
// runner's check: a pair, a pair with arguments, a lone benchmark, an anchor without its
// project, a failing pair, and a pair with counters.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void spend(benchmark::State& state, double seconds)
{
    for (auto _ : state)
        state.SetIterationTime(seconds);
}

void BM_Steady(benchmark::State& state)
{
    spend(state, 0.002);
    state.counters["requests_per_second"] = 500;
}
void BM_Steady_Anchor(benchmark::State& state)
{
    spend(state, 0.001);
    state.counters["requests_per_second"] = 1000;
}
BENCHMARK(BM_Steady)->UseManualTime();
BENCHMARK(BM_Steady_Anchor)->UseManualTime();

void BM_Sized(benchmark::State& state)
{
    spend(state, static_cast<double>(state.range(0)) * 1e-4);
}
void BM_Sized_Anchor(benchmark::State& state)
{
    spend(state, static_cast<double>(state.range(0)) * 2e-4);
}
BENCHMARK(BM_Sized)->Arg(3)->Arg(6)->UseManualTime();
BENCHMARK(BM_Sized_Anchor)->Arg(6)->UseManualTime();

void BM_Alone(benchmark::State& state)
{
    spend(state, 0.003);
}
BENCHMARK(BM_Alone)->UseManualTime();

void BM_Orphan_Anchor(benchmark::State& state)
{
    spend(state, 0.0005);
}
BENCHMARK(BM_Orphan_Anchor)->UseManualTime();

void BM_Broken(benchmark::State& state)
{
    state.SkipWithError("no answer from the server");
    spend(state, 0.001);
}
void BM_Broken_Anchor(benchmark::State& state)
{
    spend(state, 0.001);
}
BENCHMARK(BM_Broken)->UseManualTime();
BENCHMARK(BM_Broken_Anchor)->UseManualTime();

}  // namespace
