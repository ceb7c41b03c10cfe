#include "core/util/UUIDv4.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <random>

namespace orrery {

namespace {

struct UuidSource {
    std::mutex mutex;
    std::random_device device;
    std::uniform_int_distribution<uint64_t> distribution{0, std::numeric_limits<uint64_t>::max()};
};

// Created on first use; the mutex lets any thread draw.
UuidSource& source() {
    static UuidSource s;
    return s;
}

} // namespace

std::string generateUUIDv4() {
    uint64_t hi = 0;
    uint64_t lo = 0;
    {
        UuidSource& s = source();
        std::lock_guard lock(s.mutex);
        hi = s.distribution(s.device);
        lo = s.distribution(s.device);
    }
    hi = (hi & ~uint64_t{0xF000}) | 0x4000;
    lo = (lo | (uint64_t{1} << 63)) & ~(uint64_t{1} << 62);

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "00000000-0000-0000-0000-000000000000";
    const int hiSlots[16] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17};
    const int loSlots[16] = {19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    for (int i = 0; i < 16; ++i) {
        text[hiSlots[i]] = kDigits[(hi >> (60 - 4 * i)) & 0xF];
        text[loSlots[i]] = kDigits[(lo >> (60 - 4 * i)) & 0xF];
    }
    return text;
}

} // namespace orrery
