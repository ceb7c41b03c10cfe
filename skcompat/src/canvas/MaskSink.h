#pragma once

#include "include/core/SkPixmap.h"
#include "src/raster/SpanSink.h"

#include <algorithm>
#include <cstring>

namespace skc {

// Writes coverage into an A8 mask covering bounds (device pixels), for mask filters to work on.
class MaskSink final : public SpanSink {
public:
    MaskSink(const SkPixmap& mask, SkIPoint origin) : fMask(mask), fOrigin(origin) {}

    void blitRun(int y, int x, int count, uint8_t coverage) override {
        std::memset(this->row(y, x), coverage, count);
    }
    void blitCoverage(int y, int x, int count, const uint8_t* coverage) override {
        std::memcpy(this->row(y, x), coverage, count);
    }

private:
    uint8_t* row(int y, int x) const { return fMask.writable_addr8(x - fOrigin.fX, y - fOrigin.fY); }

    SkPixmap fMask;
    SkIPoint fOrigin;
};

} // namespace skc
