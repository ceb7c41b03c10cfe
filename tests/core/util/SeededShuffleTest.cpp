#include "core/util/SeededShuffle.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Orders worked out step by step from the generator's definition (state, output permutation, the
// rejection draw and the swap loop), independently of this implementation.
TEST(SeededShuffle, GivesTheOrdersOfThePcgDrawForEachSeed) {
    struct Case {
        long long seed;
        std::vector<int> six;
        std::vector<int> three;
    };
    const Case cases[] = {
        {0, {1, 5, 3, 4, 2, 0}, {1, 0, 2}},
        {1, {5, 1, 2, 0, 3, 4}, {0, 1, 2}},
        {42, {4, 0, 2, 5, 1, 3}, {1, 0, 2}},
        // A negative seed enters sign-extended.
        {-1, {2, 5, 3, 1, 4, 0}, {2, 0, 1}},
        {7, {2, 1, 4, 0, 5, 3}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        for (const std::vector<int>* expected : {&c.six, &c.three}) {
            std::vector<int> items(expected->size());
            std::iota(items.begin(), items.end(), 0);
            orrery::seededShuffle(items, c.seed);
            EXPECT_EQ(items, *expected);
        }
    }
}

TEST(SeededShuffle, LeavesEmptyAndSingleListsAlone) {
    std::vector<int> none;
    orrery::seededShuffle(none, 3);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{9};
    orrery::seededShuffle(one, 3);
    EXPECT_EQ(one, std::vector<int>{9});
}

} // namespace
