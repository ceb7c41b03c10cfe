#pragma once

#include <cstdint>

namespace orrery::test {

// Makes the disk look full to this process for its lifetime: files cannot grow past a few bytes (the
// file-size limit, whose signal is ignored so that writes fail with an error instead), which is what a
// writer sees when the disk fills up.
class FullDisk {
public:
    explicit FullDisk(std::uint64_t bytesLeft = 8);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    std::uint64_t previousLimit_;
    void (*previousHandler_)(int);
};

} // namespace orrery::test
