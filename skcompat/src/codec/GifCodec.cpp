#include "src/codec/Codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace skc {

namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    size_t count = std::min(static_cast<size_t>(std::max(length, 0)), reader->size - reader->position);
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}

// A giflib decoder positioned at the first frame's pixels, with what came before it.
class FirstFrameReader {
public:
    explicit FirstFrameReader(const SkData& data) : fReader{data.bytes(), data.size(), 0} {
        int error = 0;
        fGif = DGifOpen(&fReader, readFromMemory, &error);
        if (!fGif) {
            return;
        }
        GifRecordType record;
        while (DGifGetRecordType(fGif, &record) == GIF_OK) {
            if (record == IMAGE_DESC_RECORD_TYPE) {
                fAtImage = DGifGetImageDesc(fGif) == GIF_OK;
                return;
            }
            if (record == TERMINATE_RECORD_TYPE) {
                return;
            }
            if (record == EXTENSION_RECORD_TYPE && !this->readExtension()) {
                return;
            }
        }
    }
    ~FirstFrameReader() {
        if (fGif) {
            int error = 0;
            DGifCloseFile(fGif, &error);
        }
    }
    FirstFrameReader(const FirstFrameReader&) = delete;
    FirstFrameReader& operator=(const FirstFrameReader&) = delete;

    bool atImage() const { return fAtImage; }
    GifFileType* gif() const { return fGif; }
    // The transparent palette index of the frame, or -1.
    int transparentIndex() const { return fTransparent; }
    const ColorMapObject* colorMap() const {
        return fGif->Image.ColorMap ? fGif->Image.ColorMap : fGif->SColorMap;
    }

private:
    bool readExtension() {
        int code;
        GifByteType* extension;
        if (DGifGetExtension(fGif, &code, &extension) != GIF_OK) {
            return false;
        }
        // The graphic control extension: flags, delay and transparent index.
        if (code == GRAPHICS_EXT_FUNC_CODE && extension && extension[0] >= 4 && (extension[1] & 1)) {
            fTransparent = extension[4];
        }
        while (extension) {
            if (DGifGetExtensionNext(fGif, &extension) != GIF_OK) {
                return false;
            }
        }
        return true;
    }

    MemoryReader fReader;
    GifFileType* fGif = nullptr;
    bool fAtImage = false;
    int fTransparent = -1;
};

class GifCodec final : public Codec {
public:
    explicit GifCodec(sk_sp<SkData> data) : fData(std::move(data)) {}

    bool readHeader() {
        FirstFrameReader reader(*fData);
        if (!reader.atImage() || !reader.colorMap()) {
            return false;
        }
        const GifFileType* gif = reader.gif();
        if (!ValidSize(gif->SWidth, gif->SHeight)) {
            return false;
        }
        const GifImageDesc& frame = gif->Image;
        bool covers =
            frame.Left == 0 && frame.Top == 0 && frame.Width >= gif->SWidth && frame.Height >= gif->SHeight;
        fInfo.width = gif->SWidth;
        fInfo.height = gif->SHeight;
        fInfo.hasAlpha = reader.transparentIndex() >= 0 || !covers;
        fInfo.colorSpace = SkColorSpace::MakeSRGB();
        return true;
    }

    bool decode(uint8_t* dst, size_t rowBytes) override {
        FirstFrameReader reader(*fData);
        const ColorMapObject* map = reader.colorMap();
        if (!reader.atImage() || !map || !map->Colors) {
            return false;
        }
        GifFileType* gif = reader.gif();
        const GifImageDesc& frame = gif->Image;
        if (frame.Width <= 0 || frame.Height <= 0 || !ValidSize(frame.Width, frame.Height)) {
            return false;
        }
        std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
        // Interlaced frames store rows in four passes.
        static constexpr int kPassStart[] = {0, 4, 2, 1};
        static constexpr int kPassStep[] = {8, 8, 4, 2};
        int passes = frame.Interlace ? 4 : 1;
        bool anyRow = false;
        for (int pass = 0; pass < passes; ++pass) {
            int start = frame.Interlace ? kPassStart[pass] : 0;
            int step = frame.Interlace ? kPassStep[pass] : 1;
            for (int row = start; row < frame.Height; row += step) {
                if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) {
                    return anyRow;
                }
                anyRow = true;
                this->writeRow(line.data(), frame, row, *map, reader.transparentIndex(), dst, rowBytes);
            }
        }
        return true;
    }

private:
    // Pixels outside the canvas are dropped; indices outside the palette and the transparent one
    // leave the pixel transparent.
    void writeRow(const GifPixelType* line, const GifImageDesc& frame, int row, const ColorMapObject& map,
                  int transparent, uint8_t* dst, size_t rowBytes) const {
        int y = frame.Top + row;
        if (y < 0 || y >= fInfo.height) {
            return;
        }
        uint8_t* out = dst + static_cast<size_t>(y) * rowBytes;
        for (int i = 0; i < frame.Width; ++i) {
            int x = frame.Left + i;
            int index = line[i];
            if (x < 0 || x >= fInfo.width || index == transparent || index >= map.ColorCount) {
                continue;
            }
            const GifColorType& color = map.Colors[index];
            uint8_t* p = out + static_cast<size_t>(x) * 4;
            p[0] = color.Red;
            p[1] = color.Green;
            p[2] = color.Blue;
            p[3] = 255;
        }
    }

    sk_sp<SkData> fData;
};

} // namespace

std::unique_ptr<Codec> MakeGifCodec(sk_sp<SkData> data) {
    auto codec = std::make_unique<GifCodec>(std::move(data));
    return codec->readHeader() ? std::move(codec) : nullptr;
}

} // namespace skc
