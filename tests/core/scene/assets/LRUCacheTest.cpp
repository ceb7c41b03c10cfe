#include "core/scene/assets/LRUCache.h"

#include "core/scene/assets/VideoReading.h"
#include "tests/core/scene/assets/PictureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using orrery::test::dataPath;
using orrery::test::fileId;
using orrery::test::rgbaAt;
using orrery::test::TempDir;

namespace {

constexpr uint64_t MiB = 1048576;

// Each name in the folder is another picture of the 4x4 OpenEXR fixture (64 bytes in the cache).
class LRUCacheTest : public orrery::test::LogCaptureTest {
protected:
    TempDir dir;
    std::string picture(const std::string& name, const std::string& source = "scene/assets/pixels.exr") {
        const std::string path = dir.file(name);
        fs::copy_file(dataPath(source), path, fs::copy_options::overwrite_existing);
        return path;
    }
};

TEST(LRUCache, LimitsNeverGoBelow512MiB) {
    struct Case {
        uint64_t constructed;
        std::optional<uint64_t> set;
        uint64_t limit;
    };
    const Case cases[] = {
        {0, std::nullopt, std::numeric_limits<uint64_t>::max()},
        {100, std::nullopt, 100},
        {0, 100 * MiB, 512 * MiB},
        {0, 0, 512 * MiB},
        {0, 512 * MiB, 512 * MiB},
        {0, 512 * MiB + 1, 512 * MiB + 1},
        {0, 1024 * MiB, 1024 * MiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.constructed << " " << c.set.value_or(0));
        LRUCache cache(c.constructed);
        if (c.set)
            cache.setSize(*c.set);
        EXPECT_EQ(cache.Limit(), c.limit);
    }
}

TEST_F(LRUCacheTest, ThreeFullHdPicturesCountTheirBytes) {
    const std::string big = dir.file("big.exr");
    ASSERT_EQ(std::system(("ffmpeg -v error -f lavfi -i color=c=red:s=1920x1080 -frames:v 1 -c:v exr -y '" +
                           big + "'")
                              .c_str()),
              0);
    LRUCache cache(0);
    for (const char* name : {"a.exr", "b.exr", "c.exr"}) {
        fs::create_symlink(big, dir.file(name));
        cache.PutImage(fileId(dir.file(name)), nullptr);
    }
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_DOUBLE_EQ(cache.SizeMB(), 23.73046875);
    EXPECT_FALSE(cache.Full());

    cache.setSize(3072 * MiB);
    cache.clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.SizeMB(), 0.0);
    EXPECT_EQ(cache.Limit(), 3072 * MiB);
}

TEST_F(LRUCacheTest, EvictsTheLeastRecentlyUsedOnePerInsertion) {
    // Two pictures fill the limit exactly, which is not full.
    LRUCache cache(128);
    const auto put = [&](const char* name) { cache.PutImage(fileId(picture(name)), nullptr); };
    const auto held = [&](const char* name) { return cache.Exists(fileId(dir.file(name))); };
    put("a.exr");
    put("b.exr");
    EXPECT_FALSE(cache.Full());
    // The test is made before the new picture counts: c is kept above the limit.
    put("c.exr");
    EXPECT_TRUE(cache.Full());
    EXPECT_EQ(cache.Size(), 3u);
    // a is the least recently used; b is used again, so c goes next.
    put("d.exr");
    EXPECT_FALSE(held("a.exr"));
    ASSERT_TRUE(cache.Get(fileId(dir.file("b.exr")), nullptr));
    put("e.exr");
    EXPECT_FALSE(held("c.exr"));
    EXPECT_TRUE(held("b.exr"));
    EXPECT_TRUE(held("d.exr"));
    EXPECT_TRUE(held("e.exr"));

    // A picture larger than the whole limit is kept until the next insertion.
    LRUCache small(10);
    small.PutImage(fileId(dir.file("a.exr")), nullptr);
    EXPECT_EQ(small.Size(), 1u);
    small.PutImage(fileId(dir.file("b.exr")), nullptr);
    EXPECT_EQ(small.Size(), 1u);
    EXPECT_TRUE(small.Exists(fileId(dir.file("b.exr"))));
}

TEST_F(LRUCacheTest, StalePicturesAreDecodedAgain) {
    LRUCache cache(0);
    const ImageId id = fileId(picture("a.exr"));
    cache.MarkInvalid(id);
    EXPECT_FALSE(cache.Exists(id));

    const SkBitmap first = *cache.Get(id, nullptr);
    picture("a.exr", "render/exr/grey.exr");
    // Until it is marked, the stored picture is served.
    EXPECT_EQ(cache.Get(id, nullptr)->getPixels(), first.getPixels());

    cache.MarkInvalid(id);
    EXPECT_TRUE(cache.Exists(id));
    const SkBitmap second = *cache.Get(id, nullptr);
    EXPECT_NE(second.getPixels(), first.getPixels());
    // What was handed out earlier stays whole.
    EXPECT_EQ(first.width(), 4);
    EXPECT_EQ(rgbaAt(first, 1, 0), (std::array<uint8_t, 4>{10, 20, 30, 255}));
    EXPECT_EQ(cache.SizeMB() * MiB, double(second.width() * second.height() * 4));

    // A stale picture that cannot be decoded again is served as it was.
    cache.MarkInvalid(id);
    fs::remove(dir.file("a.exr"));
    EXPECT_EQ(cache.Get(id, nullptr)->getPixels(), second.getPixels());
}

TEST_F(LRUCacheTest, UndecodablePicturesAreNotStored) {
    LRUCache cache(0);
    const std::string missing = dir.file("missing.png");
    EXPECT_EQ(cache.Get(fileId(missing), nullptr), std::nullopt);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Resource \"" + missing + "\" not found.\n"));

    const std::shared_ptr<orrery::VideoLoader> closed = orrery::asset_video::makeReader();
    ImageId frame = orrery::test::movieFrameId(3);
    cache.PutImage(frame, closed.get());
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Error decoding: " + frame.path + " at: 120000"));
    EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(LRUCacheTest, VideoFramesAreOnePictureEach) {
    LRUCache cache(0);
    const std::shared_ptr<orrery::VideoLoader> reader = orrery::asset_video::makeReader();
    ASSERT_EQ(orrery::asset_video::open(*reader, dataPath("scene/assets/frames.apng")), 0);
    for (uint64_t i : {0, 5, 11, 2}) {
        SCOPED_TRACE(i);
        const std::optional<SkBitmap> frame = cache.Get(orrery::test::movieFrameId(i), reader.get());
        ASSERT_TRUE(frame);
        EXPECT_EQ(rgbaAt(*frame, 3, 3), orrery::test::movieFrameColour(i));
    }
    EXPECT_EQ(cache.Size(), 4u);
    // The index tells frames of one file apart; without it the file is one picture.
    EXPECT_FALSE(cache.Exists(fileId(dataPath("scene/assets/frames.apng"))));
}

} // namespace
