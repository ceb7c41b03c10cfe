#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace orrery {

// The 16 bytes of an MD5 digest (RFC 1321), in the order the RFC gives them.
using MD5Digest = std::array<unsigned char, 16>;

// The state of a digest being fed in pieces, kept by libcrypto.
class MD5Context {
public:
    MD5Context();
    ~MD5Context();
    MD5Context(const MD5Context&) = delete;
    MD5Context& operator=(const MD5Context&) = delete;

private:
    friend void MD5Init(MD5Context& context);
    friend void MD5Update(MD5Context& context, std::string_view data);
    friend void MD5Final(MD5Digest& digest, MD5Context& context);

    struct Free {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_state;
};

// Starts a digest afresh.
void MD5Init(MD5Context& context);
// Adds bytes to the digest.
void MD5Update(MD5Context& context, std::string_view data);
// Writes the digest and starts the context afresh, holding nothing of the data.
void MD5Final(MD5Digest& digest, MD5Context& context);
// The digest of a buffer in one call.
void MD5Sum(const unsigned char* data, std::uint64_t length, MD5Digest& digest);
// 32 lower-case hexadecimal digits, high half of each byte first.
std::string MD5DigestToBase16(const MD5Digest& digest);
// The hexadecimal digest of a text.
std::string MD5String(std::string_view text);

} // namespace orrery
