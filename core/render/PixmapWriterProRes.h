#pragma once

#include "core/render/PixmapWriter.h"
#include "core/values/Num.h"

#include <memory>
#include <string>

namespace orrery {
struct ProResState;
}

// A QuickTime movie of ProRes frames: FFmpeg muxes, the engine's ProRes codec compresses.
class PixmapWriterProRes : public PixmapWriter {
public:
    PixmapWriterProRes(const std::string& path, double fps, num2<int> size);
    ~PixmapWriterProRes() override;

    // 0 422 HQ, 1 422, 2 422 LT, 3 422 Proxy, 4 4444, 5 4444 XQ; anything else 422. Called once,
    // before the first frame.
    void setCodec(int index);
    void write(const SkPixmap& pixmap) override;
    bool failed() const override;

private:
    std::unique_ptr<orrery::ProResState> state_;
};
