#pragma once

// How a cost grows with the size of what a user's file holds: the same work
// at a size and at ten times that size, so that a step whose cost grows
// with the square of the size shows as a number (about 100) instead of a
// time that only looks long.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <type_traits>

// Times work(input) at the benchmark's argument and at ten times it, each
// the fastest of the benchmark's iterations, and reports both times
// (small_ms, large_ms) and their ratio (goal: at most 12). The input is
// made untimed by make(size), once; or by make(size, round) in each round,
// where what differs from round to round keeps a result kept from the round
// before (a laid-out text) from answering for it.
template <class Make, class Work>
void MeasureGrowth(benchmark::State &state, Make &&make, Work &&work)
{
    const auto size = int(state.range(0));
    const auto timed = [&](const auto &input) {
        const auto start = std::chrono::steady_clock::now();
        work(input);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    double smallMs = std::numeric_limits<double>::infinity();
    double largeMs = smallMs;
    if constexpr (std::is_invocable_v<Make, int, int>) {
        int round = 0;
        for (auto _ : state) {
            smallMs = std::min(smallMs, timed(make(size, round)));
            largeMs = std::min(largeMs, timed(make(10 * size, round)));
            ++round;
        }
    } else {
        const auto small = make(size);
        const auto large = make(10 * size);
        for (auto _ : state) {
            smallMs = std::min(smallMs, timed(small));
            largeMs = std::min(largeMs, timed(large));
        }
    }
    state.counters["small_ms"] = smallMs;
    state.counters["large_ms"] = largeMs;
    state.counters["ratio"] = largeMs / smallMs;
}
