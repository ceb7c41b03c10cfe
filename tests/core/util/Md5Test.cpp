#include "core/util/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// RFC 1321, appendix A.5.
TEST(Md5, TestSuiteOfTheRfc) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orrery::MD5String(c.text), c.digest);
    }
}

std::string sample(std::size_t size) {
    std::string data;
    for (std::size_t i = 0; i < size; ++i)
        data += char((i * 7 + 3) % 256);
    return data;
}

// Lengths around the block size, where the padding takes one or two final blocks, fed whole and in
// pieces of every size up to 17; digests from Python's hashlib.
TEST(Md5, PiecesAndPaddingBoundaries) {
    const struct {
        std::size_t size;
        const char* digest;
    } cases[] = {
        {55, "52c0e574e1198de5fe3f8f11440dcb1b"}, {56, "46c9907fc908ee68b1e7b8e71286a518"},
        {63, "a62f6d59e837867693f042f5b8f5a236"}, {64, "7160b8fb5e9e4023d549c3971fbaeead"},
        {65, "70bd662e7aefbda85a0f7244167b7897"}, {1000, "10046f077f2082ac19676b8079f1cb1a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string data = sample(c.size);
        orrery::MD5Digest digest;
        orrery::MD5Sum(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
        EXPECT_EQ(orrery::MD5DigestToBase16(digest), c.digest);
        for (std::size_t piece = 1; piece <= 17; ++piece) {
            orrery::MD5Context context;
            orrery::MD5Init(context);
            for (std::size_t at = 0; at < data.size(); at += piece)
                orrery::MD5Update(context, std::string_view(data).substr(at, piece));
            orrery::MD5Final(digest, context);
            EXPECT_EQ(orrery::MD5DigestToBase16(digest), c.digest) << piece;
        }
    }
}

TEST(Md5, AFinishedContextKeepsNothingOfItsData) {
    orrery::MD5Context context;
    orrery::MD5Update(context, "secret");
    orrery::MD5Digest digest;
    orrery::MD5Final(digest, context);
    orrery::MD5Update(context, "abc");
    orrery::MD5Final(digest, context);
    EXPECT_EQ(orrery::MD5DigestToBase16(digest), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
