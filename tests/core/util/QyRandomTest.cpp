#include "core/util/QyRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Outputs 0 to 5 of sequence (42, 54) are the published PCG32 demonstration values; the others
// were worked out from the generator's definition outside this code base.
TEST(QyRandom, IndexedOutputsOfPcg32) {
    const struct {
        int seed;
        int stream;
        int index;
        uint32_t output;
    } cases[] = {
        {42, 54, 0, 0xa15c02b7u},
        {42, 54, 1, 0x7b47f409u},
        {42, 54, 2, 0xba1d3330u},
        {42, 54, 3, 0x83d2f293u},
        {42, 54, 4, 0xbfa4784bu},
        {42, 54, 5, 0xcbed606eu},
        {0, 0, 0, 0xe4c14788u},
        {0, 0, -1, 0u},
        {-7, 3, 1000000, 0x5d30d217u},
        {123456, -1, -5, 0xd8726869u},
        {2147483647, -2147483647 - 1, 2147483647, 0xbeba5aa3u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seed << " " << c.stream << " " << c.index);
        EXPECT_EQ(QyRandom::random(0, 4294967295.0, c.index, c.seed, c.stream), double(c.output));
        EXPECT_EQ(QyRandom::random(0, 1, c.index, c.seed, c.stream), c.output / 4294967295.0);
    }
    EXPECT_EQ(QyRandom::random(0, 4294967295.0, 42, 54), 2707161783.0);
}

TEST(QyRandom, FormsOfOneSequenceAgree) {
    std::vector<double> values(4, -1.0);
    QyRandom::fill(values, 2, 5, 42, 54);
    EXPECT_EQ(values[0], QyRandom::random(2, 5, 42, 54));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(values[k], QyRandom::random(2, 5, k, 42, 54)) << k;
    std::vector<double> empty;
    QyRandom::fill(empty, 0, 1, 1, 1);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(QyRandom::random(10, 0, 3, 7, 1), QyRandom::random(0, 10, 3, 7, 1));
    EXPECT_TRUE(std::isnan(QyRandom::random(std::nan(""), 1, 7, 1)));
}

TEST(QyRandom, UniformCombinesTwoOutputs) {
    EXPECT_EQ(QyRandom::uniform(0, 1, 0, 42, 54), 0.48156666979899404);
    EXPECT_EQ(QyRandom::uniform(0, 1, 99, -7, 3), 0.3259198234427075);
    EXPECT_EQ(QyRandom::uniform(-1, 1, 0, 42, 54), 2 * 0.48156666979899404 - 1);
}

TEST(QyRandom, HashSeedIsFnv1OverLittleEndianBytes) {
    const struct {
        int value;
        uint32_t hash;
    } cases[] = {
        {0, 1268118805u},         {1, 212812234u},           {-1, 4125221257u},
        {123456789, 1223677457u}, {2147483647, 4125221129u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QyRandom::hashSeed(c.value), c.hash) << c.value;
}

} // namespace
