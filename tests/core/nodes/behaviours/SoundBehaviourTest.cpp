#include "core/nodes/AssetNode.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AudioAsset.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"
#include "tests/support/PackedDft.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;

// One second of a 1 kHz sine at 8 kHz, then one second of silence; the transform is a plain discrete
// Fourier transform in the packed real layout.
class ToneThenSilence : public AudioAsset {
public:
    ToneThenSilence() {
        channels = 1;
        fileRate = 8000;
        for (int i = 0; i < 16000; ++i)
            samples.push_back(i < 8000 ? float(0.8 * std::sin(2 * std::numbers::pi * 1000 * i / 8000.0))
                                       : 0.0f);
        fileSize = int32_t(samples.size());
        songLength = 2;
    }
    int tick(double*, unsigned int, double) override { return 1; }
    std::vector<float> doFFT(int size, unsigned int, int first) override {
        return orrery::test::packedDft(samples, size, first);
    }
    bool isValid() const override { return !samples.empty(); }

    std::vector<float> samples;
};

class ToneAsset : public AssetBase {
public:
    Type getType() const override { return Type::Audio; }
    AssetData* getData() override { return &audio; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override { return {}; }
    std::string getSource() const override { return "tone"; }

    ToneThenSilence audio;
};

class SoundBehaviourTest : public BehaviourGraphTest {
protected:
    NodeBase* sound(double time, int bands = 8) {
        auto* asset = add<AssetNode>("asset");
        asset->updateAsset(&tone);
        NodeBase* node = add("sound");
        connect(asset, "out", node, "file");
        node->setAttr("time", Var(time));
        node->setAttr("fps", Var(25.0));
        node->setAttr("bands", Var(bands));
        node->setAttr("offset", Var(1.0));
        return node;
    }

    ToneAsset tone;
};

TEST_F(SoundBehaviourTest, TheToneIsLoudAndTheSilenceIsNot) {
    struct Case {
        const char* name;
        double time;
        bool loud;
    };
    const Case cases[] = {
        {"in the tone", 5, true},
        {"in the silence", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double level = pulledAs<double>(sound(c.time), "number");
        if (c.loud)
            EXPECT_GT(level, 2);
        else
            EXPECT_DOUBLE_EQ(level, 1);
    }
    // Past the end of the file the value stays as it was.
    NodeBase* late = sound(100);
    EXPECT_DOUBLE_EQ(pullWith(late, Var(7.0)).as<double>(), 7.0);
    // Before the start only the offset is given.
    EXPECT_DOUBLE_EQ(pulledAs<double>(sound(-3), "number"), 1);
}

TEST_F(SoundBehaviourTest, CountsAreLimitedAndNegativeStepsReadAsNone) {
    NodeBase* many = sound(5, 100'000);
    EXPECT_GT(pulledAs<double>(many, "number"), 1);
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.text.find("sound bands limited to 512") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    NodeBase* negative = sound(5);
    negative->setAttr("subSteps", Var(-4));
    negative->setAttr("smoothingFrames", Var(-2));
    EXPECT_DOUBLE_EQ(pulledAs<double>(negative, "number"), pulledAs<double>(sound(5), "number"));
}

} // namespace
