#pragma once

#include <cstdint>
#include <vector>

struct AssetId;

namespace orrery {

// What node code reads of an audio asset: the facts of its file and the loudness per frequency band of
// transformed blocks of samples. The audio assets of the scene implement it.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual bool isValid() const = 0;
    // The transform of size sample frames from firstFrame on (the layout is the asset's).
    virtual std::vector<float> doFFT(int size, unsigned int channels, int firstFrame) = 0;
    // Loudness in decibels, never below 0, of that many bands of a transform of size frames; raises peak
    // to the loudest band.
    virtual std::vector<float> getFrequencyBands(int bands, int size, const std::vector<float>& spectrum,
                                                 float& peak) const = 0;
    virtual int32_t getChannels() const = 0;
    // Sample frames per second.
    virtual double getFileRate() const = 0;
    // Length in sample frames.
    virtual int32_t getFileSize() const = 0;
};

// The audio that an asset reference names: the audio asset of its asset node or, for a folder of audio
// files, the file that the reference's item selects; null when there is none. (Implemented with the
// assets.)
AudioSource* audioAssetFor(const AssetId& id);

} // namespace orrery
