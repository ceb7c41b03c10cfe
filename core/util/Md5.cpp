#include "core/util/Md5.h"

#include <openssl/evp.h>
#include <spdlog/spdlog.h>

namespace orrery {

namespace {

// libcrypto refuses MD5 only where a restricted provider is configured; the digest is then empty.
void reportFailure() {
    spdlog::error("MD5 digest is unavailable from libcrypto");
}

} // namespace

void MD5Context::Free::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

MD5Context::MD5Context() : m_state(EVP_MD_CTX_new()) {
    MD5Init(*this);
}

MD5Context::~MD5Context() = default;

void MD5Init(MD5Context& context) {
    if (!context.m_state)
        context.m_state.reset(EVP_MD_CTX_new());
    if (!context.m_state || EVP_DigestInit_ex(context.m_state.get(), EVP_md5(), nullptr) != 1) {
        // Without a working state every later call leaves the digest empty.
        context.m_state.reset();
        reportFailure();
    }
}

void MD5Update(MD5Context& context, std::string_view data) {
    if (context.m_state)
        EVP_DigestUpdate(context.m_state.get(), data.data(), data.size());
}

void MD5Final(MD5Digest& digest, MD5Context& context) {
    digest.fill(0);
    if (context.m_state) {
        unsigned int length = 0;
        EVP_DigestFinal_ex(context.m_state.get(), digest.data(), &length);
        // Reset wipes what the digest state held of the data; a reset context cannot take data,
        // so it starts afresh at once.
        EVP_MD_CTX_reset(context.m_state.get());
        MD5Init(context);
    }
}

void MD5Sum(const unsigned char* data, std::uint64_t length, MD5Digest& digest) {
    MD5Context context;
    MD5Update(context, std::string_view(reinterpret_cast<const char*>(data), std::size_t(length)));
    MD5Final(digest, context);
}

std::string MD5DigestToBase16(const MD5Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (unsigned char byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

std::string MD5String(std::string_view text) {
    MD5Digest digest;
    MD5Sum(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return MD5DigestToBase16(digest);
}

} // namespace orrery
