#pragma once

#include "core/geometry/Path.h"
#include "core/nodes/data/AudioSource.h"
#include "core/scene/assets/AssetData.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The data of an audio asset: the facts of its file, loudness per frequency band of a transformed
// block of samples, and per frame rate the preview outlines of band loudness over the whole file.
// The application's audio file asset derives from it, reads the file and transforms the samples.
// Used by one thread at a time.
class AudioAsset : public AssetData, public orrery::AudioSource {
public:
    // Writes samples for playback at the time in seconds: 0 when it wrote them, 1 when it wrote none.
    virtual int tick(double* buffer, unsigned int frames, double time) = 0;
    // The forward real transform of size samples from the sample frame on, mixed to one channel and
    // windowed: elements 0 to size/2 are the real parts of bins 0 to size/2, element size/2 + k the
    // imaginary part of bin k for k from 1 to size/2 - 1.
    std::vector<float> doFFT(int size, unsigned int channels, int firstFrame) override = 0;
    bool isValid() const override = 0;

    // Loudness in decibels (0 for sums below 1) of bands whose edges climb logarithmically from bin 0
    // to bin size/2; raises peak. Bands past the last bin, and spectrum elements that are missing,
    // count as silent.
    std::vector<float> getFrequencyBands(int bands, int size, const std::vector<float>& spectrum,
                                         float& peak) const override;
    // Four closed outlines of band loudness against frame number, each 8 units high, alternately
    // above and below the axis; replaces those stored for the rate.
    void buildPreviewPaths(double fps);
    std::vector<orrery::Path> previewPaths(double fps) const;
    // Also true when the outlines built for the rate are none.
    bool hasPreviewsForFPS(double fps) const;

    int32_t getChannels() const override { return channels; }
    double getFileRate() const override { return fileRate; }
    int32_t getFileSize() const override { return fileSize; }
    int32_t getSongLength() const { return songLength; }

protected:
    int32_t channels = 0;
    // Sample frames per second.
    double fileRate = 0;
    // Length in sample frames.
    int32_t fileSize = 0;
    // Whole seconds.
    int32_t songLength = 0;
    // By frame rate; -0.0 and 0.0 are one key.
    std::unordered_map<double, std::vector<orrery::Path>> previews;
};
