#include "src/raster/SpanEmitter.h"

namespace skc {

void SpanEmitter::restart(int x, int count, uint8_t coverage) {
    this->flush();
    if (coverage != 0) {
        fX = x;
        fCount = count;
        fValue = coverage;
    }
}

void SpanEmitter::flush() {
    if (fCount > 0) {
        if (fUniform) {
            fSink->blitRun(fY, fX, fCount, fValue);
        } else {
            fSink->blitCoverage(fY, fX, fCount, fValues.data());
        }
    }
    fCount = 0;
    fUniform = true;
}

} // namespace skc
