// SkTDArray editing operations.

#include "include/private/base/SkTDArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace orrery::test {
namespace {

std::vector<int> contents(const SkTDArray<int>& a) {
    return std::vector<int>(a.begin(), a.end());
}

TEST(SkTDArrayTest, Editing) {
    const struct {
        const char* name;
        void (*edit)(SkTDArray<int>*);
        std::vector<int> expected;
    } cases[] = {
        {"push_back", [](SkTDArray<int>* a) { a->push_back(9); }, {1, 2, 3, 4, 9}},
        {"append copies",
         [](SkTDArray<int>* a) {
             const int more[] = {7, 8};
             a->append(2, more);
         },
         {1, 2, 3, 4, 7, 8}},
        {"append zeroes", [](SkTDArray<int>* a) { *a->append() = 5; }, {1, 2, 3, 4, 5}},
        {"insert at front", [](SkTDArray<int>* a) { *a->insert(0) = 0; }, {0, 1, 2, 3, 4}},
        {"insert several in the middle",
         [](SkTDArray<int>* a) {
             const int more[] = {8, 9};
             a->insert(2, 2, more);
         },
         {1, 2, 8, 9, 3, 4}},
        {"insert at the end", [](SkTDArray<int>* a) { *a->insert(4) = 5; }, {1, 2, 3, 4, 5}},
        {"remove", [](SkTDArray<int>* a) { a->remove(1, 2); }, {1, 4}},
        {"removeShuffle moves the last", [](SkTDArray<int>* a) { a->removeShuffle(0); }, {4, 2, 3}},
        {"setCount grows with zeroes", [](SkTDArray<int>* a) { a->setCount(6); }, {1, 2, 3, 4, 0, 0}},
        {"setCount shrinks", [](SkTDArray<int>* a) { a->setCount(1); }, {1}},
        {"pop_back", [](SkTDArray<int>* a) { a->pop_back(); }, {1, 2, 3}},
        {"reset", [](SkTDArray<int>* a) { a->reset(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkTDArray<int> a = {1, 2, 3, 4};
        c.edit(&a);
        EXPECT_EQ(contents(a), c.expected);
        EXPECT_EQ(a.count(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(a.isEmpty(), c.expected.empty());
    }
}

TEST(SkTDArrayTest, AccessSearchAndEquality) {
    const int src[] = {5, 6, 7};
    SkTDArray<int> a(src, 3);
    EXPECT_EQ(a[1], 6);
    EXPECT_EQ(a.back(), 7);
    EXPECT_EQ(a.find(7), 2);
    EXPECT_EQ(a.find(8), -1);
    EXPECT_TRUE(a.contains(5));
    a.reserve(100);
    EXPECT_GE(a.capacity(), 100);
    EXPECT_EQ(a.size_bytes(), 3 * sizeof(int));

    SkTDArray<int> b = {5, 6, 7};
    EXPECT_EQ(a, b);
    b[0] = 0;
    EXPECT_NE(a, b);
    swap(a, b);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(b[0], 5);
}

} // namespace
} // namespace orrery::test
