#include "core/util/AesCrypto.h"

#include "core/util/Base64.h"

#include <openssl/evp.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace orrery::crypto {

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;
constexpr char kFiller = '\0';

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Runs AES-256-CBC over whole blocks with libcrypto's own padding off; padding is ours.
std::optional<std::string> cbc(std::string key, std::string iv, const std::string& input, bool encrypt) {
    key.resize(kKeySize, kFiller);
    iv.resize(kBlockSize, kFiller);
    const std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(EVP_CIPHER_CTX_new());
    std::string output(input.size(), '\0');
    int written = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    const bool done =
        context &&
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) ==
            1 &&
        EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
        EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), int(input.size())) == 1 &&
        std::size_t(written) == input.size();
    if (!done) {
        spdlog::error("AES {} failed in libcrypto", encrypt ? "encryption" : "decryption");
        return std::nullopt;
    }
    return output;
}

} // namespace

std::optional<std::string> aes_encrypt(std::string key, std::string iv, std::string plaintext) {
    const std::size_t padding = kBlockSize - plaintext.size() % kBlockSize;
    plaintext.append(padding, char(padding));
    return cbc(std::move(key), std::move(iv), plaintext, true);
}

std::optional<std::string> aes_decrypt(std::string key, std::string iv, std::string ciphertext) {
    if (ciphertext.empty() || ciphertext.size() % kBlockSize != 0) {
        spdlog::error("AES decryption failed: {} bytes of cipher text are not a whole number of blocks",
                      ciphertext.size());
        return std::nullopt;
    }
    std::optional<std::string> plaintext = cbc(std::move(key), std::move(iv), ciphertext, false);
    if (!plaintext)
        return std::nullopt;
    const auto padding = static_cast<unsigned char>(plaintext->back());
    bool padded = padding >= 1 && padding <= kBlockSize;
    for (std::size_t i = 0; padded && i < padding; ++i)
        padded = static_cast<unsigned char>((*plaintext)[plaintext->size() - 1 - i]) == padding;
    if (!padded) {
        spdlog::error("AES decryption failed: the padding does not check (wrong key or damaged data)");
        return std::nullopt;
    }
    plaintext->resize(plaintext->size() - padding);
    return plaintext;
}

std::optional<std::string> aes_encrypt64(std::string key, std::string iv, std::string plaintext) {
    const std::optional<std::string> cipher =
        aes_encrypt(std::move(key), std::move(iv), std::move(plaintext));
    if (!cipher)
        return std::nullopt;
    return base64_encode(reinterpret_cast<const unsigned char*>(cipher->data()), unsigned(cipher->size()));
}

std::optional<std::string> aes_decrypt64(std::string key, std::string iv, std::string text) {
    return aes_decrypt(std::move(key), std::move(iv), base64_decode(text));
}

} // namespace orrery::crypto
