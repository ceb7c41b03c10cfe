#include "core/scene/assets/AudioAsset.h"

#include "include/core/SkMatrix.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

std::vector<float> AudioAsset::getFrequencyBands(int bands, int size, const std::vector<float>& spectrum,
                                                 float& peak) const {
    const int half = int(size * 0.5);
    const auto element = [&](int i) {
        return i >= 0 && size_t(i) < spectrum.size() ? spectrum[size_t(i)] : 0.0f;
    };
    std::vector<float> power(size_t(std::max(half, 0)));
    for (int i = 0; i < half; ++i)
        power[size_t(i)] = element(i) * element(i) + element(half + i) * element(half + i);
    if (bands <= 0)
        return {};

    const double step = std::log10(double(half)) / double(bands - 1);
    std::vector<float> levels(static_cast<size_t>(bands));
    int lo = 0;
    for (int b = 0; b < bands; ++b) {
        // With one band, or no bins, the edge is not a number: each band then takes one bin.
        const double edge = std::pow(10.0, b * step) + 0.5;
        const int e = std::isfinite(edge) ? int(std::min(edge, double(INT_MAX))) : INT_MIN;
        const int hi = lo < e ? e : lo + 1;
        float sum = 0;
        for (int i = lo; i < std::min(hi, half); ++i)
            sum += power[size_t(i)];
        lo = hi;
        float level = 10.0f * std::log10(sum);
        if (!(level > 0))
            level = 0;
        if (level > peak || std::isnan(peak))
            peak = level;
        levels[size_t(b)] = level;
    }
    return levels;
}

void AudioAsset::buildPreviewPaths(double fps) {
    std::array<std::vector<num2<double>>, 4> points;
    float peak = 0;
    const double frameCount = fileRate != 0 ? std::round(fileSize * fps / fileRate) : 0;
    const long frames = std::isfinite(frameCount) ? long(frameCount) : 0;
    for (long f = 0; f < frames; ++f) {
        const double sample = std::round(double(f) / fps * fileRate);
        if (!(sample < fileSize))
            break;
        const std::vector<float> spectrum = doFFT(128, unsigned(channels), int(sample));
        const std::vector<float> levels = getFrequencyBands(4, 128, spectrum, peak);
        if (levels.size() != 4)
            continue;
        for (size_t k = 0; k < 4; ++k)
            points[k].push_back({double(f), levels[k]});
    }

    std::vector<orrery::Path>& outlines = previews[fps];
    outlines.clear();
    bool below = false;
    for (const std::vector<num2<double>>& band : points) {
        if (band.empty())
            continue;
        orrery::Path outline;
        outline.incReserve(band.size() + 2);
        outline.moveTo({band.front().x, 0});
        for (const num2<double>& p : band)
            outline.lineTo(p);
        outline.lineTo({band.back().x, 0});
        outline.close();
        const orrery::Rect bounds = outline.boundingRect();
        // A band silent over the whole file is flat: it keeps its height of 0.
        double scale = bounds.size.y != 0 ? 8.0 / bounds.size.y : 1.0;
        if (below)
            scale = -scale;
        below = !below;
        outline.transform(SkMatrix::MakeAll(1, 0, 0, 0, float(scale), float(-bounds.position.y), 0, 0, 1));
        outlines.push_back(std::move(outline));
    }
}

std::vector<orrery::Path> AudioAsset::previewPaths(double fps) const {
    const auto found = previews.find(fps);
    return found == previews.end() ? std::vector<orrery::Path>() : found->second;
}

bool AudioAsset::hasPreviewsForFPS(double fps) const {
    return previews.count(fps) != 0;
}
