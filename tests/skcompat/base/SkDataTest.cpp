// SkData ownership models, subsets and file loading.

#include "include/core/SkData.h"
#include "include/core/SkStream.h"
#include "include/core/SkTypeface.h"
#include "include/private/base/SkMalloc.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace orrery::test {
namespace {

TEST(SkDataTest, CopyAndCompare) {
    const char text[] = "hello";
    sk_sp<SkData> a = SkData::MakeWithCopy(text, 5);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), 5u);
    EXPECT_NE(a->data(), static_cast<const void*>(text));
    EXPECT_EQ(memcmp(a->data(), "hello", 5), 0);
    EXPECT_TRUE(a->equals(SkData::MakeWithoutCopy(text, 5).get()));
    EXPECT_FALSE(a->equals(SkData::MakeWithCopy("help!", 5).get()));
    EXPECT_FALSE(a->equals(nullptr));
    EXPECT_TRUE(SkData::MakeEmpty()->equals(SkData::MakeWithCopy(nullptr, 0).get()));
    EXPECT_EQ(SkData::MakeWithCString("hi")->size(), 3u) << "includes the terminating NUL";
    EXPECT_EQ(SkData::MakeWithCString(nullptr)->size(), 1u);
    sk_sp<SkData> zeros = SkData::MakeZeroInitialized(4);
    EXPECT_EQ(memcmp(zeros->data(), "\0\0\0\0", 4), 0);
}

TEST(SkDataTest, ReleaseProcRunsOnceWhenTheLastReferenceGoes) {
    int released = 0;
    const char storage[] = "abc";
    {
        sk_sp<SkData> data = SkData::MakeWithProc(
            storage, 3, [](const void* ptr, void* ctx) { ++*static_cast<int*>(ctx); }, &released);
        sk_sp<SkData> subset = SkData::MakeSubset(data.get(), 1, 2);
        data.reset();
        EXPECT_EQ(released, 0) << "the subset keeps its source alive";
        EXPECT_EQ(memcmp(subset->data(), "bc", 2), 0);
    }
    EXPECT_EQ(released, 1);

    void* owned = sk_malloc_throw(8);
    memset(owned, 7, 8);
    EXPECT_EQ(SkData::MakeFromMalloc(owned, 8)->bytes()[7], 7) << "freed with sk_free under the sanitizer";
}

TEST(SkDataTest, SubsetAndCopyRangeClamp) {
    sk_sp<SkData> data = SkData::MakeWithCopy("0123456789", 10);
    const struct {
        size_t offset, length;
        const char* expected;
    } cases[] = {
        {0, 10, "0123456789"}, {3, 4, "3456"}, {8, 100, "89"}, {10, 1, ""}, {3, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
        sk_sp<SkData> subset = SkData::MakeSubset(data.get(), c.offset, c.length);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(subset->bytes()), subset->size()), c.expected);
        char buffer[16] = {};
        EXPECT_EQ(data->copyRange(c.offset, c.length, buffer), strlen(c.expected));
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(SkDataTest, FromFileAndStream) {
    const orrery::test::TempDir folder;
    const std::filesystem::path path = folder.path() / "data.bin";
    {
        std::ofstream out(path, std::ios::binary);
        out << "file contents";
    }
    sk_sp<SkData> data = SkData::MakeFromFileName(path.c_str());
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->bytes()), data->size()), "file contents");
    std::filesystem::remove(path);
    EXPECT_FALSE(SkData::MakeFromFileName(path.c_str()));
    EXPECT_FALSE(SkData::MakeFromFileName(nullptr));

    // A directory opens like a file but has no contents to read (its end offset is no size).
    const std::filesystem::path directory = std::filesystem::temp_directory_path();
    EXPECT_FALSE(SkData::MakeFromFileName(directory.c_str()));
    FILE* opened = fopen(directory.c_str(), "rb");
    ASSERT_TRUE(opened);
    EXPECT_FALSE(SkData::MakeFromFILE(opened));
    fclose(opened);
    EXPECT_FALSE(SkStream::MakeFromFile(directory.c_str()));
    EXPECT_FALSE(SkTypeface::MakeFromFile(directory.c_str()));

    SkMemoryStream stream("abcdef", 6);
    sk_sp<SkData> head = SkData::MakeFromStream(&stream, 4);
    ASSERT_TRUE(head);
    EXPECT_EQ(memcmp(head->data(), "abcd", 4), 0);
    EXPECT_FALSE(SkData::MakeFromStream(&stream, 4)) << "only two bytes remain";
}

} // namespace
} // namespace orrery::test
