#include "core/util/AesCrypto.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orrery::crypto::aes_decrypt;
using orrery::crypto::aes_decrypt64;
using orrery::crypto::aes_encrypt;
using orrery::crypto::aes_encrypt64;
using AesCryptoLog = orrery::test::LogCaptureTest;

std::string bytes(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string hex(const std::string& data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : data) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

const std::string kKey = "a key of the application's settings";
const std::string kIv = "its vector";

// FIPS-197 appendix C.3: with a zero vector the first cipher block is the block cipher's output.
TEST(AesCrypto, BlockCipherMatchesFips197) {
    const auto cipher = aes_encrypt(bytes("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
                                    std::string(16, '\0'), bytes("00112233445566778899aabbccddeeff"));
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(hex(cipher->substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
}

// NIST SP 800-38A F.2.5 (CBC-AES256), followed by one block of padding.
TEST(AesCrypto, ChainingMatchesSp80038a) {
    const std::string key = bytes("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = bytes("000102030405060708090a0b0c0d0e0f");
    const std::string plaintext = bytes("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto cipher = aes_encrypt(key, iv, plaintext);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 80u);
    EXPECT_EQ(hex(cipher->substr(0, 64)), "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                          "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    EXPECT_EQ(aes_decrypt(key, iv, *cipher), plaintext);
}

TEST(AesCrypto, PaddingAlwaysAddsOneToSixteenBytesAndDecryptsToTheText) {
    for (const std::string& text : {std::string(), std::string("hello"), std::string(16, 'x'),
                                    std::string(31, 'y'), std::string("zero\0bytes\0inside", 17)}) {
        SCOPED_TRACE(text.size());
        const auto cipher = aes_encrypt(kKey, kIv, text);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (text.size() / 16 + 1) * 16);
        EXPECT_EQ(aes_decrypt(kKey, kIv, *cipher), text);
        const auto text64 = aes_encrypt64(kKey, kIv, text);
        ASSERT_TRUE(text64);
        EXPECT_EQ(aes_decrypt64(kKey, kIv, *text64), text);
    }
}

TEST(AesCrypto, KeysAndVectorsAreFittedToTheirSizes) {
    const std::string key(32, 'k');
    const std::string iv(16, 'v');
    const auto reference = aes_encrypt(key, iv, "text");
    EXPECT_EQ(aes_encrypt(key + "anything after", iv + "more", "text"), reference);
    EXPECT_EQ(aes_encrypt("short", "iv", "text"),
              aes_encrypt(std::string("short\0\0", 7), std::string("iv\0", 3), "text"));
    EXPECT_NE(aes_encrypt("short", "iv", "text"), aes_encrypt("short!", "iv", "text"));
}

// Decryption used to hand back zero bytes in place of the text whatever went wrong, and took a
// padding byte of 0 as valid.
TEST_F(AesCryptoLog, DecryptionReportsWhatCannotBeRead) {
    const std::string zeroPadded = aes_encrypt(kKey, kIv, std::string(15, 'a') + '\0')->substr(0, 16);
    const std::string overPadded = aes_encrypt(kKey, kIv, std::string(15, 'a') + '\x11')->substr(0, 16);
    const std::string badPadding =
        "AES decryption failed: the padding does not check (wrong key or damaged data)";
    const struct {
        const char* name;
        std::string key;
        std::string ciphertext;
        std::string line;
    } cases[] = {
        {"empty", kKey, "", "AES decryption failed: 0 bytes of cipher text are not a whole number of blocks"},
        {"20 bytes", kKey, std::string(20, 'c'),
         "AES decryption failed: 20 bytes of cipher text are not a whole number of blocks"},
        {"padding byte 0", kKey, zeroPadded, badPadding},
        {"padding byte 17", kKey, overPadded, badPadding},
        {"wrong key", "another key", *aes_encrypt(kKey, kIv, "credentials"), badPadding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_FALSE(aes_decrypt(c.key, kIv, c.ciphertext).has_value());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(spdlog::level::err, c.line));
    }
    log.clear();
    EXPECT_FALSE(aes_decrypt64(kKey, kIv, "not base64 at all!").has_value());
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
