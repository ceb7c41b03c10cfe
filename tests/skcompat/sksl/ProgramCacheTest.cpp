#include "src/sksl/ProgramCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using skc::ProgramCache;
using skc::sksl::ProgramKind;

namespace {

std::string shaderText(int variant) {
    return "half4 main(float2 p) { return half4(" + std::to_string(variant) + " / 255.0); }";
}

} // namespace

TEST(ProgramCacheTest, AnswersByKindAndText) {
    ProgramCache cache(8);
    const std::string text = shaderText(1);
    auto first = cache.find(ProgramKind::kShader, text);
    ASSERT_TRUE(first.effect);
    EXPECT_EQ(cache.find(ProgramKind::kShader, text).effect, first.effect);

    // The same text as a blender is another program, and one that fails: main takes no coordinates.
    auto blender = cache.find(ProgramKind::kBlender, text);
    EXPECT_FALSE(blender.effect);
    EXPECT_FALSE(blender.errorText.empty());
    EXPECT_EQ(cache.find(ProgramKind::kBlender, text).errorText, blender.errorText);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(ProgramCacheTest, KeepsTheMostRecentlyUsed) {
    ProgramCache cache(3);
    auto kept = cache.find(ProgramKind::kShader, shaderText(0)).effect;
    auto dropped = cache.find(ProgramKind::kShader, shaderText(1)).effect;
    cache.find(ProgramKind::kShader, shaderText(2));
    // Using 0 again leaves 1 the least recent, so 3 pushes it out.
    cache.find(ProgramKind::kShader, shaderText(0));
    cache.find(ProgramKind::kShader, shaderText(3));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.find(ProgramKind::kShader, shaderText(0)).effect, kept);
    EXPECT_NE(cache.find(ProgramKind::kShader, shaderText(1)).effect, dropped);
    for (int i = 4; i < 20; ++i) {
        cache.find(ProgramKind::kShader, shaderText(i));
    }
    EXPECT_EQ(cache.size(), 3u);
}

// Threads asking for the same programs at once all get one compiled program per text.
TEST(ProgramCacheTest, ThreadsShareOneProgramPerText) {
    ProgramCache cache(64);
    constexpr int kThreads = 8;
    constexpr int kTexts = 16;
    std::vector<std::vector<const void*>> seen(kThreads, std::vector<const void*>(kTexts));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round) {
                for (int i = 0; i < kTexts; ++i) {
                    const int text = (i + t) % kTexts;
                    auto effect = cache.find(ProgramKind::kShader, shaderText(text)).effect;
                    if (round == 0) {
                        seen[t][text] = effect.get();
                    } else if (seen[t][text] != effect.get()) {
                        seen[t][text] = nullptr;
                    }
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < kTexts; ++i) {
        ASSERT_NE(seen[0][i], nullptr);
        for (int t = 1; t < kThreads; ++t) {
            EXPECT_EQ(seen[t][i], seen[0][i]) << "text " << i << " thread " << t;
        }
    }
    EXPECT_EQ(cache.size(), static_cast<size_t>(kTexts));
}
