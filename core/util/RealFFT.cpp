#include "core/util/RealFFT.h"

#include <kiss_fftr.h>

#include <vector>

namespace orrery {

struct RealFFT::Plan {
    explicit Plan(int length)
        : config(kiss_fftr_alloc(length, 0, nullptr, nullptr)), bins(size_t(length / 2 + 1)) {}
    ~Plan() { kiss_fftr_free(config); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    kiss_fftr_cfg config;
    std::vector<kiss_fft_cpx> bins;
};

RealFFT::RealFFT(int length) : n(length), plan(std::make_unique<Plan>(length)) {}

RealFFT::~RealFFT() = default;

void RealFFT::forward(const float* input, float* output) {
    kiss_fftr(plan->config, input, plan->bins.data());
    const int half = n / 2;
    for (int k = 0; k <= half; ++k)
        output[k] = plan->bins[size_t(k)].r;
    for (int k = 1; k < half; ++k)
        output[half + k] = plan->bins[size_t(k)].i;
}

} // namespace orrery
