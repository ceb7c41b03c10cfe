#pragma once

#include "src/sksl/ByteCode.h"

#include <memory>
#include <vector>

namespace skc::sksl {

// What a program's children do, sixteen lanes at a time. Colours are premultiplied, one plane of
// kLanes floats per channel (r, g, b, a).
class ChildSampler {
public:
    virtual ~ChildSampler() = default;
    virtual void shade(int child, const float* xs, const float* ys, float* rgba) = 0;
    virtual void filter(int child, float* rgba) = 0;
    virtual void blend(int child, const float* src, const float* dst, float* rgba) = 0;
};

// Runs a compiled program on kLanes pixels per call. Holds the frame of slots, so one evaluator
// serves one thread; the uniforms and constants are laid into the frame once.
class Evaluator {
public:
    Evaluator(const ByteCode& code, const void* uniforms, ChildSampler* children);
    ~Evaluator();
    Evaluator(const Evaluator&) = delete;
    Evaluator& operator=(const Evaluator&) = delete;

    // kLanes floats of slot i, for main's inputs and output.
    float* slot(int i);

    void run();

private:
    struct Frame;

    const ByteCode& fCode;
    ChildSampler* fChildren;
    std::unique_ptr<Frame> fFrame;
};

#if defined(__GNUC__) && defined(__x86_64__)
// The kernel compiled for AVX2 (EvaluatorAvx2.cpp); run() calls it where the processor has AVX2.
void runAvx2(const ByteCode& code, float* slots, int32_t* counters, ChildSampler* children);
#endif

} // namespace skc::sksl
