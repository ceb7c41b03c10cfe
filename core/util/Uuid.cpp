#include "core/util/Uuid.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace orrery {

namespace {

// 64 random bits from two 32-bit draws of the system's device, the first giving the high half.
std::uint64_t draw64(std::random_device& device) {
    const std::uint64_t high = device();
    return high << 32 | static_cast<std::uint32_t>(device());
}

} // namespace

std::string generateUUIDv4() {
    static std::random_device device;
    static std::mutex deviceMutex;
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    {
        const std::lock_guard lock(deviceMutex);
        high = draw64(device);
        low = draw64(device);
    }
    high = (high & ~std::uint64_t(0xF000)) | 0x4000;
    low = (low | std::uint64_t(1) << 63) & ~(std::uint64_t(1) << 62);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "00000000-0000-0000-0000-000000000000";
    // Positions of the 32 digits in the template, most significant first.
    size_t position = 0;
    const auto write = [&](std::uint64_t value) {
        for (int shift = 60; shift >= 0; shift -= 4) {
            if (text[position] == '-')
                ++position;
            text[position++] = digits[(value >> shift) & 0xF];
        }
    };
    write(high);
    write(low);
    return text;
}

} // namespace orrery
