#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <string>
#include <vector>

class SkPixmap;

namespace orrery {

// The frames handed to an FFmpeg writer: checks each against the writer's size and the first
// frame's colour type, and unpremultiplies them, since FFmpeg's RGBA is straight alpha.
class FrameInput {
public:
    FrameInput(std::string path, num2<int> size);

    // False, with an error logged, for a frame the writer cannot take.
    bool accept(const SkPixmap& pixmap);
    // The accepted frame with straight alpha; valid until the next call.
    const uint8_t* straightPixels(const SkPixmap& pixmap, int& rowBytes);
    // FFmpeg's RGBA or BGRA, as the first accepted frame decides.
    int sourceFormat() const { return sourceFormat_; }

    bool failed() const { return failed_; }
    void setFailed() { failed_ = true; }

private:
    std::string path_;
    num2<int> size_;
    int colorType_ = -1;
    int sourceFormat_;
    bool failed_ = false;
    std::vector<uint8_t> straight_;
};

} // namespace orrery
