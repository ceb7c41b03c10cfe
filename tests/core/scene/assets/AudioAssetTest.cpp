#include "core/scene/assets/AudioAsset.h"

#include "tests/support/PackedDft.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

using orrery::test::TempDir;

namespace {

// An audio file asset as the application's keeps the contract, over a 16-bit PCM WAV file: samples
// mixed to one channel in -1..1, and the transform a plain discrete Fourier transform in the packed
// real layout, without a window.
class WavAudioAsset : public AudioAsset {
public:
    explicit WavAudioAsset(const std::string& path) {
        const std::string bytes = orrery::test::readFile(path);
        const auto word = [&](size_t at) {
            return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8;
        };
        const auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
        for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + dword(at + 4)) {
            const std::string id = bytes.substr(at, 4);
            if (id == "fmt ") {
                channels = int32_t(word(at + 10));
                fileRate = dword(at + 12);
            } else if (id == "data") {
                const size_t count = dword(at + 4) / 2;
                for (size_t i = 0; i + size_t(channels) <= count; i += size_t(channels)) {
                    double mixed = 0;
                    for (int c = 0; c < channels; ++c)
                        mixed += int16_t(word(at + 8 + 2 * (i + size_t(c)))) / 32768.0;
                    samples.push_back(float(mixed / channels));
                }
                break;
            }
        }
        fileSize = int32_t(samples.size());
        if (fileRate != 0)
            songLength = int32_t(fileSize / fileRate);
    }
    int tick(double*, unsigned int, double) override { return 1; }
    std::vector<float> doFFT(int size, unsigned int, int first) override {
        firstFrames.push_back(first);
        return orrery::test::packedDft(samples, size, first);
    }
    bool isValid() const override { return !samples.empty(); }

    std::vector<float> samples;
    std::vector<int> firstFrames;
};

class AudioAssetTest : public testing::Test {
protected:
    TempDir dir;
    // Two seconds of one channel at 48 kHz, written by ffmpeg.
    std::string wav(const std::string& source) {
        const std::string path = dir.file("audio.wav");
        const std::string command = "ffmpeg -v error -y -f lavfi -i '" + source +
                                    "' -t 2 -ar 48000 -ac 1 -c:a pcm_s16le '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return path;
    }
};

// A spectrum of 128 elements whose only power is amplitude squared in one bin.
std::vector<float> oneBin(int bin, float amplitude, bool imaginary = false) {
    std::vector<float> spectrum(128, 0.0f);
    spectrum[size_t(imaginary ? 64 + bin : bin)] = amplitude;
    return spectrum;
}

TEST(AudioAsset, BandEdgesClimbFromBinZeroToHalfTheTransform) {
    struct Case {
        int bin;
        bool imaginary;
        size_t band;
    };
    // The edges of four bands of a 128-point transform are 1, 4, 16 and 64.
    const Case cases[] = {{0, false, 0},  {1, false, 1},  {3, false, 1},  {3, true, 1}, {4, false, 2},
                          {15, false, 2}, {16, false, 3}, {63, false, 3}, {63, true, 3}};
    WavAudioAsset none("");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bin " << c.bin << (c.imaginary ? " imaginary" : ""));
        float peak = 0;
        const std::vector<float> levels =
            none.getFrequencyBands(4, 128, oneBin(c.bin, 10.0f, c.imaginary), peak);
        std::vector<float> expected(4, 0.0f);
        expected[c.band] = 20.0f;
        EXPECT_EQ(levels, expected);
        EXPECT_EQ(peak, 20.0f);
    }
}

TEST(AudioAsset, LevelsAreDecibelsOfPowerSumsAbove1) {
    WavAudioAsset none("");
    float peak = 0;
    EXPECT_EQ(none.getFrequencyBands(4, 128, std::vector<float>(128, 0.0f), peak),
              std::vector<float>(4, 0.0f));
    EXPECT_EQ(peak, 0.0f);
    // The element at half the transform is the last bin's real part, counted with bin 0.
    EXPECT_EQ(none.getFrequencyBands(4, 128, oneBin(64, 10.0f), peak), (std::vector<float>{20, 0, 0, 0}));
    EXPECT_EQ(none.getFrequencyBands(4, 128, oneBin(20, std::sqrt(0.5f)), peak), std::vector<float>(4, 0.0f));
    EXPECT_TRUE(none.getFrequencyBands(0, 128, oneBin(1, 10.0f), peak).empty());
    EXPECT_EQ(none.getFrequencyBands(1, 128, oneBin(1, 10.0f), peak), std::vector<float>{0});
    EXPECT_EQ(none.getFrequencyBands(1, 128, oneBin(0, 10.0f), peak), std::vector<float>{20});

    float unset = std::nanf("");
    none.getFrequencyBands(2, 128, oneBin(0, 1.0f), unset);
    EXPECT_EQ(unset, 0.0f);
}

TEST(AudioAsset, BandsPastTheLastBinAreSilent) {
    WavAudioAsset none("");
    float peak = 0;
    const std::vector<float> levels = none.getFrequencyBands(100, 128, oneBin(63, 10.0f), peak);
    ASSERT_EQ(levels.size(), 100u);
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 20.0f), 1);
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 0.0f), 99);
    // A spectrum shorter than the transform reads as silent where it ends.
    EXPECT_EQ(none.getFrequencyBands(4, 128, {0, 10}, peak), (std::vector<float>{0, 20, 0, 0}));
}

TEST_F(AudioAssetTest, PreviewsOutlineEachBandOverTheFile) {
    WavAudioAsset tone(wav("sine=frequency=1000:sample_rate=48000"));
    ASSERT_EQ(tone.getFileSize(), 96000);
    EXPECT_EQ(tone.getFileRate(), 48000);
    EXPECT_EQ(tone.getSongLength(), 2);
    EXPECT_FALSE(tone.hasPreviewsForFPS(25));

    tone.buildPreviewPaths(25);
    ASSERT_EQ(tone.firstFrames.size(), 50u);
    EXPECT_EQ(tone.firstFrames[1], 1920);
    EXPECT_EQ(tone.firstFrames.back(), 49 * 1920);
    const std::vector<orrery::Path> outlines = tone.previewPaths(25);
    ASSERT_EQ(outlines.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const orrery::Rect bounds = outlines[k].boundingRect();
        EXPECT_EQ(outlines[k].pointCount(), 52);
        EXPECT_EQ(bounds.position.x, 0);
        EXPECT_EQ(bounds.size.x, 49);
        // Alternately above and below the axis, 8 high unless the band is silent throughout.
        EXPECT_EQ(bounds.position.y, k % 2 == 0 ? 0.0 : -bounds.size.y);
        EXPECT_TRUE(bounds.size.y == 0 || std::abs(bounds.size.y - 8) < 1e-5);
    }
    // The 1 kHz tone is in the second band (bins 1 to 3 of 375 Hz each).
    EXPECT_NEAR(outlines[1].boundingRect().size.y, 8, 1e-5);
}

TEST_F(AudioAssetTest, SilenceGivesFlatOutlines) {
    WavAudioAsset silence(wav("anullsrc=r=48000:cl=mono"));
    silence.buildPreviewPaths(10);
    const std::vector<orrery::Path> outlines = silence.previewPaths(10);
    ASSERT_EQ(outlines.size(), 4u);
    for (const orrery::Path& outline : outlines) {
        for (int i = 0; i < outline.pointCount(); ++i) {
            EXPECT_TRUE(std::isfinite(outline.pointAt(i).y));
            EXPECT_EQ(outline.pointAt(i).y, 0);
        }
    }
}

TEST(AudioAsset, PreviewsAreKeptPerRate) {
    WavAudioAsset empty("");
    empty.buildPreviewPaths(0.0);
    EXPECT_TRUE(empty.hasPreviewsForFPS(-0.0));
    EXPECT_TRUE(empty.previewPaths(0.0).empty());
    EXPECT_FALSE(empty.hasPreviewsForFPS(30));
    EXPECT_TRUE(empty.previewPaths(30).empty());
    EXPECT_TRUE(empty.firstFrames.empty());
}

} // namespace
