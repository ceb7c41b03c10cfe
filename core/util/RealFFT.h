#pragma once

#include <memory>

namespace orrery {

// The forward transform of real single-precision samples, of one length fixed when it is made: a power of
// two from 2 up. The output holds the real parts of bins 0 to n/2 at indices 0 to n/2, then the imaginary
// parts of bins 1 to n/2 - 1 at indices n/2 + 1 to n - 1; the others are conjugates of these.
class RealFFT {
public:
    explicit RealFFT(int length);
    ~RealFFT();
    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;

    static bool isValidLength(int length) { return length >= 2 && (length & (length - 1)) == 0; }
    int length() const { return n; }
    // Reads and writes length() values.
    void forward(const float* input, float* output);

private:
    struct Plan;
    int n;
    std::unique_ptr<Plan> plan;
};

} // namespace orrery
