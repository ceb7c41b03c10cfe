#include "src/codec/Codec.h"
#include "src/codec/IccProfile.h"

#include <webp/decode.h>
#include <webp/demux.h>

namespace skc {

namespace {

// A demuxer over the data, which may end early.
class Demux {
public:
    explicit Demux(const SkData& data) {
        WebPData bytes{data.bytes(), data.size()};
        WebPDemuxState state;
        fDemux = WebPDemuxPartial(&bytes, &state);
        if (state < WEBP_DEMUX_PARSED_HEADER) {
            WebPDemuxDelete(fDemux);
            fDemux = nullptr;
        }
    }
    ~Demux() { WebPDemuxDelete(fDemux); }
    Demux(const Demux&) = delete;
    Demux& operator=(const Demux&) = delete;

    WebPDemuxer* get() const { return fDemux; }

private:
    WebPDemuxer* fDemux = nullptr;
};

// The first frame: animations load as a still of their first frame.
class FirstFrame {
public:
    explicit FirstFrame(WebPDemuxer* demux) { fValid = demux && WebPDemuxGetFrame(demux, 1, &fIterator); }
    ~FirstFrame() {
        if (fValid) {
            WebPDemuxReleaseIterator(&fIterator);
        }
    }
    FirstFrame(const FirstFrame&) = delete;
    FirstFrame& operator=(const FirstFrame&) = delete;

    bool valid() const { return fValid; }
    const WebPIterator& get() const { return fIterator; }

private:
    WebPIterator fIterator{};
    bool fValid = false;
};

class WebpCodec final : public Codec {
public:
    explicit WebpCodec(sk_sp<SkData> data) : fData(std::move(data)) {}

    bool readHeader() {
        Demux demux(*fData);
        if (!demux.get()) {
            return false;
        }
        uint32_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
        uint32_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
        FirstFrame frame(demux.get());
        if (!ValidSize(width, height) || !frame.valid()) {
            return false;
        }
        const WebPIterator& it = frame.get();
        bool coversCanvas = it.x_offset == 0 && it.y_offset == 0 &&
                            static_cast<uint32_t>(it.width) == width &&
                            static_cast<uint32_t>(it.height) == height;
        fInfo.width = static_cast<int>(width);
        fInfo.height = static_cast<int>(height);
        fInfo.hasAlpha = it.has_alpha || !coversCanvas;
        fInfo.colorSpace = SkColorSpace::MakeSRGB();
        WebPChunkIterator chunk;
        if ((WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG) &&
            WebPDemuxGetChunk(demux.get(), "ICCP", 1, &chunk)) {
            if (sk_sp<SkColorSpace> space = parseIccProfile(chunk.chunk.bytes, chunk.chunk.size)) {
                fInfo.colorSpace = space;
            }
            WebPDemuxReleaseChunkIterator(&chunk);
        }
        return true;
    }

    bool decode(uint8_t* dst, size_t rowBytes) override {
        Demux demux(*fData);
        FirstFrame frame(demux.get());
        if (!frame.valid()) {
            return false;
        }
        const WebPIterator& it = frame.get();
        // The frame lies inside the canvas; clip it should the file claim otherwise.
        if (it.x_offset < 0 || it.y_offset < 0 || it.width <= 0 || it.height <= 0 ||
            it.x_offset + it.width > fInfo.width || it.y_offset + it.height > fInfo.height) {
            return false;
        }
        uint8_t* origin =
            dst + static_cast<size_t>(it.y_offset) * rowBytes + static_cast<size_t>(it.x_offset) * 4;
        size_t size = static_cast<size_t>(it.height - 1) * rowBytes + static_cast<size_t>(it.width) * 4;
        WebPIDecoder* decoder = WebPINewRGB(MODE_RGBA, origin, size, static_cast<int>(rowBytes));
        if (!decoder) {
            return false;
        }
        VP8StatusCode status = WebPIUpdate(decoder, it.fragment.bytes, it.fragment.size);
        int lastRow = 0;
        WebPIDecGetRGB(decoder, &lastRow, nullptr, nullptr, nullptr);
        WebPIDelete(decoder);
        return status == VP8_STATUS_OK || lastRow > 0;
    }

private:
    sk_sp<SkData> fData;
};

} // namespace

std::unique_ptr<Codec> MakeWebpCodec(sk_sp<SkData> data) {
    auto codec = std::make_unique<WebpCodec>(std::move(data));
    return codec->readHeader() ? std::move(codec) : nullptr;
}

} // namespace skc
