#include "core/render/VideoFile.h"
#include "core/render/VideoLoader.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orrery::test::dataPath;

std::string video(const std::string& name) {
    return dataPath("render/video/" + name);
}

// Frame i of every fixture is (20 + 20i, 200 - 15i, 60 + 50 (i mod 3)) with the given alpha.
void expectFrame(const SkBitmap& bitmap, int index, int tolerance, int alpha = 255) {
    SCOPED_TRACE(testing::Message() << "frame " << index);
    ASSERT_EQ(bitmap.colorType(), kRGBA_8888_SkColorType);
    ASSERT_EQ(bitmap.alphaType(), kPremul_SkAlphaType);
    EXPECT_TRUE(bitmap.isImmutable());
    const auto* p = static_cast<const uint8_t*>(bitmap.getAddr(bitmap.width() / 2, bitmap.height() / 2));
    const int straight[3] = {20 + 20 * index, 200 - 15 * index, 60 + 50 * (index % 3)};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(p[k], std::lround(straight[k] * alpha / 255.0), tolerance) << "channel " << k;
    }
    EXPECT_NEAR(p[3], alpha, 2);
}

TEST(VideoReading, LoadsEveryFrame) {
    struct Case {
        const char* file;
        double frameRate;
        int tolerance;
        int alpha;
    };
    const Case cases[] = {
        {"h264.mp4", 25, 4, 255},  {"vp9.webm", 10, 4, 255},      {"anim.gif", 10, 15, 255},
        {"anim.apng", 10, 0, 255}, {"prores422.mov", 24, 4, 255}, {"prores4444.mov", 24, 4, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto [rate, frames] = orrery::loadVideo(video(c.file), true);
        EXPECT_DOUBLE_EQ(rate, c.frameRate);
        ASSERT_EQ(frames.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(frames[i].width(), 64);
            EXPECT_EQ(frames[i].height(), 48);
            EXPECT_EQ(frames[i].rowBytes(), 64u * 4);
            expectFrame(frames[i], i, c.tolerance, c.alpha);
        }
    }
}

TEST(VideoReading, RefusedOrMissingFilesGiveNothing) {
    struct Case {
        const char* file;
        bool allowH26x;
    };
    for (const Case c : {Case{"h264.mp4", false}, Case{"mjpeg.avi", true}, Case{"missing.mp4", true}}) {
        SCOPED_TRACE(c.file);
        const auto [rate, frames] = orrery::loadVideo(video(c.file), c.allowH26x);
        EXPECT_EQ(rate, 0.0);
        EXPECT_TRUE(frames.empty());
    }
}

TEST(VideoReading, StreamsThatChangeSizeKeepEachPictureSize) {
    const auto [rate, frames] = orrery::loadVideo(video("size_change.h264"), true);
    ASSERT_EQ(frames.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(frames[i].width(), i < 5 ? 64 : 96);
        EXPECT_EQ(frames[i].height(), i < 5 ? 48 : 64);
        expectFrame(frames[i], i % 5, 4);
    }
}

TEST(VideoReading, MetadataNamesContainerCodecAndRate) {
    const auto found = orrery::findVideoMetadata(video("vp9.webm"));
    EXPECT_EQ(found.formatName, "matroska,webm");
    EXPECT_EQ(found.codecName, "vp9");
    EXPECT_DOUBLE_EQ(found.frameRate, 10.0);
    const auto missing = orrery::findVideoMetadata(video("missing.webm"));
    EXPECT_EQ(missing.formatName, "");
    EXPECT_EQ(missing.codecName, "");
    EXPECT_EQ(missing.frameRate, 0.0);
}

TEST(VideoLoader, LoadReportsWhetherTheFileOpened) {
    struct Case {
        const char* file;
        bool loaded;
    };
    const Case cases[] = {{"h264.mp4", true},       {"anim.gif", true},     {"mjpeg.avi", false},
                          {"prores422.mov", false}, {"missing.mp4", false}, {"vp9.webm", true}};
    orrery::VideoLoader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const int code = loader.loadVideo(video(c.file));
        EXPECT_EQ(loader.loaded, c.loaded);
        if (c.loaded) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(loader.path, video(c.file));
            EXPECT_EQ(loader.loadVideo(video(c.file)), 0);
        } else {
            EXPECT_LT(code, 0);
            EXPECT_FALSE(orrery::getVideoFrame("", 0, &loader, std::nullopt, false));
            EXPECT_TRUE(orrery::getVideoTimeStamps("", &loader).second.empty());
            EXPECT_FALSE(orrery::seekVideoFrame("", 0, &loader, std::nullopt));
        }
    }
}

TEST(VideoLoader, ListsTimeStampsOfEveryFrame) {
    orrery::VideoLoader loader;
    const std::string path = video("h264.mp4");
    ASSERT_EQ(loader.loadVideo(path), 0);
    const auto [rate, ids] = orrery::getVideoTimeStamps(path, &loader);
    EXPECT_DOUBLE_EQ(rate, 25.0);
    ASSERT_EQ(ids.size(), 10u);
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ids[i].path, path);
        EXPECT_EQ(ids[i].index, i);
        EXPECT_TRUE(ids[i].isVideo);
        EXPECT_EQ(ids[i].timestamp, static_cast<int64_t>(i) * 40000);
        EXPECT_EQ(ids[i].lastFrame, i == 9);
        EXPECT_EQ(ids[i].key, path + std::to_string(i));
    }
}

TEST(VideoLoader, SeeksOnlyToTimesWhereAFrameStarts) {
    orrery::VideoLoader loader;
    ASSERT_EQ(loader.loadVideo(video("h264.mp4")), 0);
    EXPECT_TRUE(orrery::seekVideoFrame("", 120000, &loader, std::nullopt));
    EXPECT_FALSE(orrery::seekVideoFrame("", 130000, &loader, std::nullopt));
    EXPECT_TRUE(orrery::seekVideoFrame("", 0, &loader, std::nullopt));
}

TEST(VideoLoader, FetchesFramesByTime) {
    for (const char* file : {"h264.mp4", "vp9.webm"}) {
        SCOPED_TRACE(file);
        orrery::VideoLoader loader;
        ASSERT_EQ(loader.loadVideo(video(file)), 0);
        const int64_t step = std::string(file) == "h264.mp4" ? 40000 : 100000;
        // Backwards, repeated, forwards in steps, then the last frame and on from where we were.
        for (const int index : {7, 2, 2, 3, 4, 5, 9, 0, 1}) {
            const auto bitmap = orrery::getVideoFrame("", index * step, &loader, std::nullopt, false);
            ASSERT_TRUE(bitmap) << index;
            expectFrame(*bitmap, index, 4);
        }
        const auto last = orrery::getVideoFrame("", 0, &loader, std::nullopt, true);
        ASSERT_TRUE(last);
        expectFrame(*last, 9, 4);
        const auto next = orrery::getVideoFrame("", 2 * step, &loader, std::nullopt, false);
        ASSERT_TRUE(next);
        expectFrame(*next, 2, 4);
        EXPECT_FALSE(orrery::getVideoFrame("", step / 2, &loader, std::nullopt, false));
    }
}

} // namespace
