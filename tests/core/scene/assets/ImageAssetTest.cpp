#include "core/scene/assets/ImageAsset.h"

#include "core/scene/assets/AssetManager.h"
#include "core/scene/assets/LRUCache.h"
#include "core/scene/assets/VideoReading.h"
#include "core/util/Dispatcher.h"
#include "tests/core/scene/assets/PictureTestSupport.h"
#include "tests/core/scene/assets/TestAssets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include "include/core/SkColorSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <set>

namespace fs = std::filesystem;
using orrery::test::dataPath;
using orrery::test::fileId;
using orrery::test::rgbaAt;
using orrery::test::TempDir;
using orrery::test::TestImageAsset;

namespace {

SkBitmap flat(int width, sk_sp<SkColorSpace> space = nullptr) {
    SkBitmap bitmap;
    bitmap.allocPixels(SkImageInfo::MakeN32Premul(width, 1, std::move(space)));
    return bitmap;
}

std::vector<FrameEntry> heldFrames(std::initializer_list<int32_t> numbers) {
    std::vector<FrameEntry> frames;
    for (int32_t n : numbers)
        frames.push_back({flat(n), n});
    return frames;
}

// Keeps every worker of the shared pool busy until it goes, so that submitted decodes stay pending.
// Declared after the assets it holds up, so that it lets their jobs go before they wait for them.
class BusyPool {
public:
    BusyPool() {
        if (orrery::dispatcher.size() == 0)
            orrery::dispatcher.resize(2);
        const std::shared_future<void> go = releasing.get_future().share();
        for (int i = 0; i < orrery::dispatcher.size(); ++i)
            busy.push_back(orrery::dispatcher.push([go](int) { go.wait(); }));
    }
    ~BusyPool() { release(); }
    void release() {
        if (released)
            return;
        released = true;
        releasing.set_value();
        for (auto& job : busy)
            job.wait();
    }

private:
    bool released = false;
    std::promise<void> releasing;
    std::vector<std::future<void>> busy;
};

std::set<std::string> pendingKeys(const TestImageAsset& asset) {
    std::set<std::string> keys;
    for (const auto& [key, job] : asset.pendingDecodes)
        keys.insert(key);
    return keys;
}

class ImageAssetTest : public orrery::test::LogCaptureTest {
protected:
    TempDir dir;
    // Pictures that are copies of the 4x4 OpenEXR fixture, one file per frame.
    int files = 0;
    std::vector<FrameEntry> fileFrames(int count) {
        std::vector<FrameEntry> frames;
        for (int i = 0; i < count; ++i) {
            const std::string path = dir.file(std::to_string(files++) + ".exr");
            fs::copy_file(dataPath("scene/assets/pixels.exr"), path);
            frames.push_back({fileId(path), i});
        }
        return frames;
    }
};

// Runs alone in its process under CTest; in a whole-binary run another test may have given the
// shared pool workers already.
TEST_F(ImageAssetTest, WithoutWorkersFramesDecodeOnTheCallingThread) {
    if (orrery::dispatcher.size() != 0)
        GTEST_SKIP() << "the shared pool already has workers in this process";
    TestImageAsset asset;
    asset.frames = fileFrames(3);
    const std::optional<SkBitmap> picture = asset.getImage(1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(rgbaAt(*picture, 1, 0), (std::array<uint8_t, 4>{10, 20, 30, 255}));
    EXPECT_TRUE(asset.pendingDecodes.empty());
    EXPECT_TRUE(asset.workerLoaders.empty());
}

TEST(ImageAsset, FramesCountFromTheFirstEntry) {
    struct Case {
        std::initializer_list<int32_t> numbers;
        int32_t asked;
        std::optional<int> width;
    };
    const Case cases[] = {
        {{10, 11, 12}, 0, 10},           {{10, 11, 12}, 2, 12},
        {{10, 11, 12}, 3, std::nullopt}, {{10, 11, 12}, -1, std::nullopt},
        {{1, 2, 4}, 2, std::nullopt},    {{1, 2, 4}, 3, 4},
        {{}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.asked << " of " << testing::PrintToString(std::vector<int32_t>(c.numbers)));
        TestImageAsset asset;
        asset.frames = heldFrames(c.numbers);
        const std::optional<SkBitmap> picture = asset.getImage(c.asked);
        EXPECT_EQ(picture ? std::optional<int>(picture->width()) : std::nullopt, c.width);
    }
}

TEST(ImageAsset, TypeRateAndPosterFollowTheFrames) {
    TestImageAsset empty;
    empty.poster = flat(7, SkColorSpace::MakeSRGB());
    EXPECT_EQ(empty.getAssetType(), ImageAsset::Empty);
    EXPECT_EQ(empty.getPosterImage(), std::nullopt);
    EXPECT_EQ(empty.getColorSpace(), ImageAsset::Other);

    TestImageAsset single;
    single.frames = heldFrames({5});
    single.fps = 25;
    EXPECT_EQ(single.getAssetType(), ImageAsset::Single);
    EXPECT_EQ(single.getFPS(), std::nullopt);
    EXPECT_EQ(single.getPosterImage()->width(), 5);
    single.getImage(0);
    EXPECT_TRUE(single.pendingDecodes.empty());

    TestImageAsset pair;
    pair.frames = heldFrames({1, 2});
    EXPECT_EQ(pair.getAssetType(), ImageAsset::Sequence);
    EXPECT_EQ(pair.getFPS(), 0.0);
    pair.poster = flat(9);
    EXPECT_EQ(pair.getPosterImage()->width(), 9);

    struct Case {
        sk_sp<SkColorSpace> space;
        ImageAsset::ColorSpace expected;
    };
    const Case cases[] = {{SkColorSpace::MakeSRGB(), ImageAsset::SRGB},
                          {SkColorSpace::MakeSRGBLinear(), ImageAsset::Linear},
                          {nullptr, ImageAsset::Other}};
    for (const Case& c : cases) {
        pair.poster = flat(3, c.space);
        EXPECT_EQ(pair.getColorSpace(), c.expected);
    }
}

TEST_F(ImageAssetTest, LooksAheadOverTheNextHundredUncachedFrames) {
    TestImageAsset asset;
    BusyPool busy;
    // Video frames whose worker has no reader: each job that runs logs one line and ends.
    for (int i = 0; i < 300; ++i)
        asset.frames.push_back({ImageId(dir.file("movie.mov"), uint64_t(i), true, i * 40000), i});
    asset.workerLoaders.assign(size_t(orrery::dispatcher.size()), nullptr);

    asset.getImage(0);
    std::set<std::string> expected;
    for (int i = 1; i <= 100; ++i)
        expected.insert(dir.file("movie.mov") + std::to_string(i));
    EXPECT_EQ(pendingKeys(asset), expected);
    // Frames being decoded are not submitted again.
    asset.getImage(0);
    EXPECT_EQ(pendingKeys(asset), expected);

    busy.release();
    asset.shutdown();
    const auto texts = log.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Thread loading error. Unable to import Asset."), 100);
    EXPECT_TRUE(asset.pendingDecodes.empty());
    EXPECT_TRUE(asset.workerLoaders.empty());
}

TEST_F(ImageAssetTest, CachedFramesWidenTheWindow) {
    TestImageAsset asset;
    BusyPool busy;
    asset.lookAhead = 2;
    asset.frames = fileFrames(6);
    const auto key = [&](int frame) { return std::get<ImageId>(asset.frames[size_t(frame)].image).key; };
    imageCache.PutImage(std::get<ImageId>(asset.frames[1].image), nullptr);
    imageCache.PutImage(std::get<ImageId>(asset.frames[2].image), nullptr);
    // A frame whose entry is marked stale is decoded again although it is cached.
    std::get<ImageId>(asset.frames[2].image).stale = true;

    asset.getImage(0);
    EXPECT_EQ(pendingKeys(asset), (std::set<std::string>{key(2), key(3)}));
    EXPECT_EQ(asset.workerLoaders.size(), size_t(orrery::dispatcher.size()));

    busy.release();
    asset.shutdown();
    EXPECT_TRUE(asset.workerLoaders.empty());
    EXPECT_TRUE(imageCache.Exists(std::get<ImageId>(asset.frames[3].image)));

    // After a shutdown the readers are made again and decoding ahead goes on.
    BusyPool again;
    asset.getImage(0);
    EXPECT_EQ(pendingKeys(asset), (std::set<std::string>{key(2), key(4)}));
    EXPECT_EQ(asset.workerLoaders.size(), size_t(orrery::dispatcher.size()));
    again.release();
    asset.shutdown();

    // With every later frame cached, the visit runs to the end and submits nothing.
    TestImageAsset cached;
    cached.frames = std::vector<FrameEntry>(asset.frames.begin() + 3, asset.frames.end());
    for (const FrameEntry& entry : cached.frames)
        imageCache.PutImage(std::get<ImageId>(entry.image), nullptr);
    cached.getImage(0);
    EXPECT_TRUE(cached.pendingDecodes.empty());
}

TEST_F(ImageAssetTest, VideoFramesDecodeAheadWithAReaderPerWorker) {
    if (orrery::dispatcher.size() == 0)
        orrery::dispatcher.resize(2);
    TestImageAsset asset;
    asset.videoLoader = orrery::asset_video::makeReader();
    ASSERT_EQ(orrery::asset_video::open(*asset.videoLoader, dataPath("scene/assets/frames.apng")), 0);
    for (uint64_t i = 0; i < 12; ++i)
        asset.frames.push_back({orrery::test::movieFrameId(i), int32_t(i)});
    asset.fps = 25;

    const std::optional<SkBitmap> first = asset.getImage(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(rgbaAt(*first, 0, 0), orrery::test::movieFrameColour(0));
    EXPECT_EQ(asset.pendingDecodes.size(), 11u);
    asset.shutdown();
    for (uint64_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(imageCache.Exists(orrery::test::movieFrameId(i)));
        const std::optional<SkBitmap> frame = asset.getImage(int32_t(i));
        ASSERT_TRUE(frame);
        EXPECT_EQ(rgbaAt(*frame, 2, 1), orrery::test::movieFrameColour(i));
    }
    EXPECT_EQ(asset.getFPS(), 25.0);
}

TEST_F(ImageAssetTest, JobWhoseReaderCannotOpenTheVideoCachesNothing) {
    if (orrery::dispatcher.size() == 0)
        orrery::dispatcher.resize(2);
    TestImageAsset asset;
    for (int i = 0; i < 3; ++i)
        asset.frames.push_back({ImageId(dir.file("gone.mov"), uint64_t(i), true, i * 40000), i});
    asset.getImage(0);
    EXPECT_EQ(asset.pendingDecodes.size(), 2u);
    asset.shutdown();
    // The jobs ended at the failed open instead of asking the closed reader for frames.
    for (const std::string& text : log.texts())
        EXPECT_EQ(text.rfind("Error decoding", 0), std::string::npos) << text;
    EXPECT_FALSE(imageCache.Exists(std::get<ImageId>(asset.frames[1].image)));
}

TEST_F(ImageAssetTest, UndecodableFrameGivesNothingAndOneErrorLine) {
    if (orrery::dispatcher.size() == 0)
        orrery::dispatcher.resize(2);
    TestImageAsset asset;
    asset.frames = {{fileId(dir.file("gone.png")), 0}, {fileId(dir.file("gone too.png")), 1}};
    EXPECT_EQ(asset.getImage(0), std::nullopt);
    EXPECT_EQ(asset.getPosterImage(), std::nullopt);
    asset.shutdown();
    std::vector<std::string> errors;
    for (const auto& line : log.lines()) {
        if (line.level >= spdlog::level::err)
            errors.push_back(line.text);
    }
    EXPECT_EQ(errors, (std::vector<std::string>(2, dir.file("gone.png") + " [Failed]")));
}

TEST_F(ImageAssetTest, ManagerStopsEveryDecodeBeforeDestroyingAnyAsset) {
    std::vector<bool> stoppedFirst;
    {
        AssetManager manager;
        BusyPool busy;
        for (int a = 0; a < 2; ++a) {
            auto asset = std::make_unique<orrery::test::TestImageFileAsset>(
                [&](bool stopped) { stoppedFirst.push_back(stopped); });
            asset->frames = fileFrames(3 + a);
            asset->frames.erase(asset->frames.begin(), asset->frames.begin() + a);
            asset->getImage(0);
            EXPECT_FALSE(asset->pendingDecodes.empty());
            manager.addAsset(std::move(asset));
        }
        busy.release();
    }
    EXPECT_EQ(stoppedFirst, (std::vector<bool>{true, true}));
}

TEST(ImageFolderAsset, HandsOutTheChosenImage) {
    struct Folder : ImageFolderAsset {
        using ImageFolderAsset::assets;
    } folder;
    EXPECT_EQ(folder.getAsset(), nullptr);
    folder.currentKey = "b.png";
    EXPECT_EQ(folder.getAsset(), nullptr);
    folder.assets["a.png"];
    EXPECT_EQ(folder.getAsset(), nullptr);
    folder.assets["b.png"];
    EXPECT_EQ(folder.getAsset(), &folder.assets["b.png"]);
    folder.currentKey.clear();
    EXPECT_EQ(folder.getAsset(), nullptr);
}

} // namespace
