#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace orrery::test {

// A plain discrete Fourier transform of `size` samples from `first` (zeros past the end), packed as
// the audio stream packs its transform: real parts of bins 0..size/2, then the imaginary parts of bins
// 1..size/2-1. The oracle for tests of what reads the spectrum.
inline std::vector<float> packedDft(const std::vector<float>& samples, int size, int first) {
    std::vector<float> packed(static_cast<size_t>(size));
    for (int k = 0; k <= size / 2; ++k) {
        double re = 0, im = 0;
        for (int n = 0; n < size; ++n) {
            const double x = size_t(first + n) < samples.size() ? samples[size_t(first + n)] : 0.0;
            re += x * std::cos(2 * std::numbers::pi * k * n / size);
            im -= x * std::sin(2 * std::numbers::pi * k * n / size);
        }
        packed[size_t(k)] = float(re);
        if (k > 0 && k < size / 2)
            packed[size_t(size / 2 + k)] = float(im);
    }
    return packed;
}

} // namespace orrery::test
