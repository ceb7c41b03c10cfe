#pragma once

#include "include/core/SkColor.h"
#include "src/threads/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// The canvas benchmarks draw 1920x1080 frames built by this generator; tools/skref/bench/frames.js
// builds the same frames with the same generator and seeds to time skia on them, so a scene changed
// here is changed there too.
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

// mulberry32: tiny, and computed exactly alike in JavaScript.
class BenchRandom {
public:
    explicit BenchRandom(uint32_t seed) : fState(seed) {}

    uint32_t next() {
        fState += 0x6d2b79f5u;
        uint32_t z = fState;
        z = (z ^ (z >> 15)) * (z | 1u);
        z ^= z + (z ^ (z >> 7)) * (z | 61u);
        return z ^ (z >> 14);
    }
    // [0, limit) on a 1/16 pixel grid, exact in float and double alike.
    float coordinate(int limit) { return float(this->next() % (uint32_t(limit) * 16)) / 16; }
    SkColor color(U8CPU alpha) {
        const uint32_t v = this->next();
        return SkColorSetARGB(alpha, v & 255, (v >> 8) & 255, (v >> 16) & 255);
    }

private:
    uint32_t fState;
};

// Runs the benchmark on the caller only (argument pool:0) or with the row-band pool (pool:1).
class BenchThreads {
public:
    explicit BenchThreads(const benchmark::State& state)
        : fPrevious(skc::ThreadPool::shared().concurrency()) {
        skc::ThreadPool::shared().setConcurrency(state.range(0) != 0 ? INT32_MAX : 1);
    }
    ~BenchThreads() { skc::ThreadPool::shared().setConcurrency(fPrevious); }
    BenchThreads(const BenchThreads&) = delete;
    BenchThreads& operator=(const BenchThreads&) = delete;

private:
    int fPrevious;
};
