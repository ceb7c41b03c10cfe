#include "core/util/AtomicWrite.h"

#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using orrery::test::readFile;
using orrery::test::TempDir;
using orrery::test::writeFile;

namespace {

TEST(AtomicWrite, FileIsCreatedOrReplacedWhole) {
    TempDir dir;
    const std::string path = dir.file("cache.bin");
    ASSERT_TRUE(orrery::writeFileAtomically(path, std::string("\0\1first", 7)));
    EXPECT_EQ(readFile(path), std::string("\0\1first", 7));
    ASSERT_TRUE(orrery::writeFileAtomically(path, "second"));
    EXPECT_EQ(readFile(path), "second");
    ASSERT_TRUE(orrery::writeFileAtomically(path, ""));
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(TempDir::listing(dir.path()), "cache.bin");
}

TEST(AtomicWrite, FailedFileWriteLeavesWhatWasThere) {
    TempDir dir;
    // A folder in the file's place cannot be replaced by a file: the folder and its content stay.
    fs::create_directory(dir.path() / "busy");
    writeFile(dir.path() / "busy" / "inside", "kept");
    EXPECT_FALSE(orrery::writeFileAtomically(dir.file("busy"), "new"));
    EXPECT_EQ(readFile(dir.path() / "busy" / "inside"), "kept");
    // A missing folder creates nothing.
    EXPECT_FALSE(orrery::writeFileAtomically(dir.file("missing/file.bin"), "new"));
    EXPECT_EQ(TempDir::listing(dir.path()), "busy");
}

TEST(AtomicWrite, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("scene.orr");
    writeFile(path, "old scene");
    {
        orrery::test::FullDisk full;
        EXPECT_FALSE(orrery::writeFileAtomically(path, std::string(100, 'x')));
    }
    EXPECT_EQ(readFile(path), "old scene");
    EXPECT_EQ(TempDir::listing(dir.path()), "scene.orr");
}

TEST(AtomicWrite, SymbolicLinksStayAndTheFileTheyLeadToIsReplaced) {
    TempDir dir;
    fs::create_directories(dir.path() / "shots");
    writeFile(dir.path() / "shots" / "real.orr", "old");
    // A relative link to a relative link to the file.
    fs::create_symlink("shots/real.orr", dir.path() / "middle.orr");
    fs::create_symlink("middle.orr", dir.path() / "link.orr");
    ASSERT_TRUE(orrery::writeFileAtomically(dir.file("link.orr"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.orr"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "middle.orr"));
    EXPECT_EQ(readFile(dir.path() / "shots" / "real.orr"), "new");
    EXPECT_EQ(TempDir::listing(dir.path() / "shots"), "real.orr");

    // A link to a file that does not exist yet creates it.
    fs::create_symlink(dir.path() / "shots" / "later.orr", dir.path() / "dangling.orr");
    ASSERT_TRUE(orrery::writeFileAtomically(dir.file("dangling.orr"), "made"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.orr"));
    EXPECT_EQ(readFile(dir.path() / "shots" / "later.orr"), "made");
}

TEST(AtomicWrite, LongestNameThatFitsCanBeReplaced) {
    TempDir dir;
    const std::string path = dir.file(std::string(250, 'n') + ".bin");
    writeFile(path, "old");
    ASSERT_TRUE(orrery::writeFileAtomically(path, "new"));
    EXPECT_EQ(readFile(path), "new");
}

TEST(AtomicWrite, FolderIsSwappedOnlyWhenFilled) {
    TempDir dir;
    const fs::path folder = dir.path() / "Caches";
    fs::create_directory(folder);
    writeFile(folder / "stale 1", "a");
    writeFile(folder / "stale 2", "b");

    const auto fillWith = [](std::string name, bool result) {
        return [name, result](const std::string& staging) {
            writeFile(fs::path(staging) / name, name);
            return result;
        };
    };
    EXPECT_FALSE(orrery::writeDirectoryAtomically(folder.string(), fillWith("fresh", false)));
    EXPECT_EQ(TempDir::listing(folder), "stale 1 stale 2");
    EXPECT_EQ(TempDir::listing(dir.path()), "Caches");

    EXPECT_TRUE(orrery::writeDirectoryAtomically(folder.string(), fillWith("fresh", true)));
    EXPECT_EQ(TempDir::listing(folder), "fresh");
    EXPECT_EQ(TempDir::listing(dir.path()), "Caches");

    const fs::path created = dir.path() / "New";
    EXPECT_TRUE(orrery::writeDirectoryAtomically(created.string(), fillWith("first", true)));
    EXPECT_EQ(TempDir::listing(created), "first");

    EXPECT_FALSE(orrery::writeDirectoryAtomically((dir.path() / "no/parent").string(), fillWith("x", true)));
    EXPECT_EQ(TempDir::listing(dir.path()), "Caches New");
}

} // namespace
