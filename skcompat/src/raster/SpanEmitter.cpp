#include "raster/SpanEmitter.h"

namespace skc {

void SpanEmitter::startRow(int y) {
    fY = y;
    fCount = 0;
}

void SpanEmitter::add(int x, int count, uint8_t coverage) {
    if (count <= 0) {
        return;
    }
    if (coverage == 0) {
        this->flush();
        return;
    }
    if (fCount > 0 && x == fX + fCount) {
        if (fUniform && fValue == coverage) {
            fCount += count;
            return;
        }
        if (count < kShortRun && (!fUniform || fCount < kShortRun)) {
            if (fUniform) {
                fValues.assign(static_cast<size_t>(fCount), fValue);
                fUniform = false;
            }
            fValues.insert(fValues.end(), static_cast<size_t>(count), coverage);
            fCount += count;
            return;
        }
    }
    this->flush();
    fX = x;
    fCount = count;
    fValue = coverage;
    fUniform = true;
}

void SpanEmitter::flush() {
    if (fCount > 0) {
        if (fUniform) {
            fSink.blitRun(fY, fX, fCount, fValue);
        } else {
            fSink.blitCoverage(fY, fX, fCount, fValues.data());
        }
    }
    fCount = 0;
    fUniform = true;
}

} // namespace skc
