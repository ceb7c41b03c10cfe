// Memory and file streams: reading, peeking, seeking, duplicates and forks, and the writers.

#include "include/core/SkStream.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

namespace orrery::test {
namespace {

constexpr char kText[] = "0123456789abcdef";
constexpr size_t kTextSize = 16;

class TempFile {
public:
    explicit TempFile(const std::string& contents)
        : fPath(std::filesystem::temp_directory_path() /
                ("skstream-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        std::ofstream(fPath, std::ios::binary) << contents;
    }
    ~TempFile() { std::filesystem::remove(fPath); }
    const char* path() const { return fPath.c_str(); }

private:
    std::filesystem::path fPath;
};

std::string readString(SkStream* stream, size_t size) {
    std::string out(size, '\0');
    out.resize(stream->read(out.data(), size));
    return out;
}

// Both seekable stream kinds over the same 16 bytes behave alike.
void exerciseSeekable(SkStreamAsset* stream) {
    EXPECT_EQ(stream->getLength(), kTextSize);
    EXPECT_EQ(readString(stream, 4), "0123");
    EXPECT_EQ(stream->getPosition(), 4u);
    EXPECT_EQ(stream->skip(2), 2u);
    EXPECT_EQ(readString(stream, 3), "678");

    std::unique_ptr<SkStreamAsset> fork = stream->fork();
    std::unique_ptr<SkStreamAsset> dup = stream->duplicate();
    ASSERT_TRUE(fork);
    ASSERT_TRUE(dup);
    EXPECT_EQ(readString(fork.get(), 2), "9a") << "a fork continues from the same position";
    EXPECT_EQ(readString(dup.get(), 2), "01") << "a duplicate starts at the beginning";
    EXPECT_EQ(readString(stream, 1), "9") << "neither disturbs the original";

    EXPECT_TRUE(stream->seek(14));
    EXPECT_EQ(readString(stream, 10), "ef") << "reads stop at the end";
    EXPECT_TRUE(stream->isAtEnd());
    EXPECT_EQ(stream->read(nullptr, 1), 0u);

    EXPECT_TRUE(stream->seek(1000));
    EXPECT_EQ(stream->getPosition(), kTextSize) << "seeks clamp to the length";
    EXPECT_TRUE(stream->move(-3));
    EXPECT_EQ(readString(stream, 1), "d");
    EXPECT_TRUE(stream->move(-1000));
    EXPECT_EQ(stream->getPosition(), 0u) << "moves clamp to the start";
    EXPECT_TRUE(stream->move(std::numeric_limits<long>::min()));
    EXPECT_EQ(stream->getPosition(), 0u);
    EXPECT_TRUE(stream->move(std::numeric_limits<long>::max()));
    EXPECT_EQ(stream->getPosition(), kTextSize);
    EXPECT_TRUE(stream->rewind());
    EXPECT_EQ(readString(stream, 1), "0");
}

TEST(SkStreamTest, MemoryStream) {
    SkMemoryStream stream(kText, kTextSize, true);
    exerciseSeekable(&stream);
    stream.rewind();
    char peeked[3] = {};
    EXPECT_EQ(stream.peek(peeked, 2), 2u);
    EXPECT_STREQ(peeked, "01");
    EXPECT_EQ(stream.getPosition(), 0u) << "peeking does not advance";
    EXPECT_EQ(memcmp(stream.getMemoryBase(), kText, kTextSize), 0);
    EXPECT_EQ(stream.getData()->size(), kTextSize);
}

TEST(SkStreamTest, FileStream) {
    TempFile file(kText);
    std::unique_ptr<SkFILEStream> stream = SkFILEStream::Make(file.path());
    ASSERT_TRUE(stream);
    exerciseSeekable(stream.get());
    stream->close();
    EXPECT_FALSE(stream->isValid());
    EXPECT_EQ(stream->read(nullptr, 4), 0u);

    EXPECT_FALSE(SkFILEStream::Make("/nonexistent/skstream"));
    EXPECT_FALSE(SkStream::MakeFromFile("/nonexistent/skstream"));
    std::unique_ptr<SkStreamAsset> whole = SkStream::MakeFromFile(file.path());
    ASSERT_TRUE(whole);
    EXPECT_EQ(readString(whole.get(), 100), kText);
}

TEST(SkStreamTest, FileStreamWindow) {
    TempFile file(kText);
    FILE* f = fopen(file.path(), "rb");
    ASSERT_TRUE(f);
    fseek(f, 4, SEEK_SET);
    SkFILEStream window(f, 6);
    EXPECT_EQ(window.getLength(), 6u);
    EXPECT_EQ(readString(&window, 100), "456789");
    EXPECT_TRUE(window.isAtEnd());
    window.rewind();
    EXPECT_EQ(readString(&window, 2), "45");
}

TEST(SkStreamTest, TypedReadsAndPackedIntegers) {
    SkDynamicMemoryWStream out;
    EXPECT_TRUE(out.write8(0xAB));
    EXPECT_TRUE(out.write16(0x1234));
    EXPECT_TRUE(out.write32(0xDEADBEEF));
    EXPECT_TRUE(out.writeScalar(1.5f));
    EXPECT_TRUE(out.writeBool(true));
    const size_t packed[] = {0, 0xFD, 0xFE, 0xFFFF, 0x10000, 0xFFFFFFFF};
    size_t expectedBytes = 1 + 2 + 4 + 4 + 1;
    for (size_t v : packed) {
        EXPECT_TRUE(out.writePackedUInt(v));
        expectedBytes += SkWStream::SizeOfPackedUInt(v);
    }
    EXPECT_EQ(out.bytesWritten(), expectedBytes);
    EXPECT_EQ(SkWStream::SizeOfPackedUInt(0xFD), 1);
    EXPECT_EQ(SkWStream::SizeOfPackedUInt(0xFE), 3);
    EXPECT_EQ(SkWStream::SizeOfPackedUInt(0x10000), 5);

    std::unique_ptr<SkStreamAsset> in = out.detachAsStream();
    EXPECT_EQ(out.bytesWritten(), 0u);
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    SkScalar scalar;
    bool flag;
    ASSERT_TRUE(in->readU8(&u8));
    ASSERT_TRUE(in->readU16(&u16));
    ASSERT_TRUE(in->readU32(&u32));
    ASSERT_TRUE(in->readScalar(&scalar));
    ASSERT_TRUE(in->readBool(&flag));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(u32, 0xDEADBEEF);
    EXPECT_EQ(scalar, 1.5f);
    EXPECT_TRUE(flag);
    for (size_t v : packed) {
        size_t read;
        ASSERT_TRUE(in->readPackedUInt(&read));
        EXPECT_EQ(read, v);
    }
    EXPECT_FALSE(in->readU8(&u8)) << "nothing left";

    SkMemoryStream badBool("\x02", 1);
    EXPECT_FALSE(badBool.readBool(&flag));
}

TEST(SkStreamTest, DynamicMemoryWriter) {
    SkDynamicMemoryWStream out;
    out.writeText("abc");
    out.writeDecAsText(-12);
    out.writeHexAsText(0xAF, 4);
    out.writeBigDecAsText(7, 3);
    out.writeScalarAsText(0.25f);
    out.newline();
    const std::string expected = "abc-1200AF0070.25\n";
    EXPECT_EQ(out.bytesWritten(), expected.size());

    std::string copy(out.bytesWritten(), '\0');
    out.copyTo(copy.data());
    EXPECT_EQ(copy, expected);

    char middle[4] = {};
    EXPECT_TRUE(out.read(middle, 3, 3));
    EXPECT_STREQ(middle, "-12");
    EXPECT_FALSE(out.read(middle, expected.size() - 1, 2)) << "past what was written";

    out.padToAlign4();
    EXPECT_EQ(out.bytesWritten() % 4, 0u);

    SkDynamicMemoryWStream head;
    head.writeText(">>");
    head.prependToAndReset(&out);
    EXPECT_EQ(head.bytesWritten(), 0u);
    sk_sp<SkData> data = out.detachAsData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->bytes()), 2 + expected.size()),
              ">>" + expected);
    EXPECT_EQ(out.bytesWritten(), 0u);

    SkDynamicMemoryWStream a, b;
    a.writeText("1");
    b.writeText("2");
    EXPECT_TRUE(b.writeToAndReset(&a));
    EXPECT_EQ(a.bytesWritten(), 2u);
    SkMemoryStream source("xyz", 3);
    EXPECT_TRUE(a.writeStream(&source, 3));
    EXPECT_FALSE(a.writeStream(&source, 1)) << "the source is exhausted";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.detachAsData()->bytes()), 5), "12xyz");
}

TEST(SkStreamTest, FileWriter) {
    const orrery::test::TempDir folder;
    const std::filesystem::path path = folder.path() / "written.txt";
    {
        SkFILEWStream out(path.c_str());
        ASSERT_TRUE(out.isValid());
        EXPECT_TRUE(out.writeText("line"));
        out.flush();
        EXPECT_EQ(out.bytesWritten(), 4u);
    }
    std::ifstream in(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "line");
    std::filesystem::remove(path);

    SkFILEWStream bad("/nonexistent/dir/file");
    EXPECT_FALSE(bad.isValid());
    EXPECT_FALSE(bad.write("x", 1));
}

} // namespace
} // namespace orrery::test
