#include "src/codec/Codec.h"
#include "src/codec/ExifOrientation.h"
#include "src/codec/IccProfile.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include <jpeglib.h>

namespace skc {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void jpegSilence(j_common_ptr) {}

// Reads from memory. At the end of the data a baseline decode suspends, leaving the rows it has;
// a progressive one (which needs every scan before any row) is given an end marker instead, so it
// finishes with the scans it has.
struct SourceManager {
    jpeg_source_mgr base;
    const uint8_t* data;
    size_t size;
    bool endWithMarker = false;
    bool suspended = false;
};

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInputBuffer(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<SourceManager*>(cinfo->src);
    static const JOCTET kEndOfImage[] = {0xff, JPEG_EOI};
    if (source->endWithMarker) {
        source->base.next_input_byte = kEndOfImage;
        source->base.bytes_in_buffer = sizeof kEndOfImage;
        return TRUE;
    }
    source->suspended = true;
    return FALSE;
}

void skipInputData(j_decompress_ptr cinfo, long count) {
    auto* source = reinterpret_cast<SourceManager*>(cinfo->src);
    if (count <= 0) {
        return;
    }
    size_t skip = static_cast<size_t>(count);
    if (skip > source->base.bytes_in_buffer) {
        // Past the end: what follows reads as the end of the data.
        source->base.next_input_byte += source->base.bytes_in_buffer;
        source->base.bytes_in_buffer = 0;
        return;
    }
    source->base.next_input_byte += skip;
    source->base.bytes_in_buffer -= skip;
}

// One libjpeg decompressor over the data, destroyed with the object.
class JpegReader {
public:
    explicit JpegReader(const SkData& data) {
        fCinfo.err = jpeg_std_error(&fErrors.base);
        fErrors.base.error_exit = jpegError;
        fErrors.base.output_message = jpegSilence;
        jpeg_create_decompress(&fCinfo);
        fSource.data = data.bytes();
        fSource.size = data.size();
        fSource.base.next_input_byte = data.bytes();
        fSource.base.bytes_in_buffer = data.size();
        fSource.base.init_source = initSource;
        fSource.base.fill_input_buffer = fillInputBuffer;
        fSource.base.skip_input_data = skipInputData;
        fSource.base.resync_to_restart = jpeg_resync_to_restart;
        fSource.base.term_source = termSource;
        fCinfo.src = &fSource.base;
        jpeg_save_markers(&fCinfo, JPEG_APP0 + 1, 0xffff);
        jpeg_save_markers(&fCinfo, JPEG_APP0 + 2, 0xffff);
    }
    ~JpegReader() { jpeg_destroy_decompress(&fCinfo); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    jpeg_decompress_struct* cinfo() { return &fCinfo; }
    std::jmp_buf& jump() { return fErrors.jump; }
    SourceManager& source() { return fSource; }

private:
    jpeg_decompress_struct fCinfo{};
    ErrorManager fErrors{};
    SourceManager fSource{};
};

Origin orientationOf(jpeg_decompress_struct* cinfo) {
    for (jpeg_saved_marker_ptr marker = cinfo->marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) {
            Origin origin = parseExifOrientation(marker->data, marker->data_length);
            if (origin != Origin::kTopLeft) {
                return origin;
            }
        }
    }
    return Origin::kTopLeft;
}

// The ICC profile, which may be split over several APP2 segments numbered from 1.
sk_sp<SkColorSpace> colorSpaceOf(jpeg_decompress_struct* cinfo) {
    constexpr char kSignature[] = "ICC_PROFILE";
    constexpr size_t kPrefix = sizeof kSignature + 2;
    std::map<int, std::vector<uint8_t>> parts;
    for (jpeg_saved_marker_ptr marker = cinfo->marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 2 && marker->data_length > kPrefix &&
            std::memcmp(marker->data, kSignature, sizeof kSignature) == 0) {
            int sequence = marker->data[sizeof kSignature];
            parts[sequence].assign(marker->data + kPrefix, marker->data + marker->data_length);
        }
    }
    std::vector<uint8_t> profile;
    int expected = 1;
    for (const auto& [sequence, bytes] : parts) {
        if (sequence != expected++) {
            return SkColorSpace::MakeSRGB();
        }
        profile.insert(profile.end(), bytes.begin(), bytes.end());
    }
    sk_sp<SkColorSpace> space = profile.empty() ? nullptr : parseIccProfile(profile.data(), profile.size());
    return space ? space : SkColorSpace::MakeSRGB();
}

class JpegCodec final : public Codec {
public:
    explicit JpegCodec(sk_sp<SkData> data) : fData(std::move(data)) {}

    bool readHeader() {
        JpegReader reader(*fData);
        jpeg_decompress_struct* cinfo = reader.cinfo();
        if (setjmp(reader.jump())) {
            return false;
        }
        if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK ||
            !ValidSize(cinfo->image_width, cinfo->image_height)) {
            return false;
        }
        fInfo.width = static_cast<int>(cinfo->image_width);
        fInfo.height = static_cast<int>(cinfo->image_height);
        fInfo.gray = cinfo->jpeg_color_space == JCS_GRAYSCALE;
        fInfo.colorSpace = colorSpaceOf(cinfo);
        fInfo.origin = orientationOf(cinfo);
        return true;
    }

    bool decode(uint8_t* dst, size_t rowBytes) override {
        JpegReader reader(*fData);
        jpeg_decompress_struct* cinfo = reader.cinfo();
        volatile int rows = 0;
        std::vector<uint8_t> cmykRow;
        if (setjmp(reader.jump())) {
            return rows > 0;
        }
        if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
            return false;
        }
        bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
        cinfo->out_color_space = fInfo.gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_RGBA;
        if (!jpeg_start_decompress(cinfo)) {
            // Suspended for want of data: finish with the scans there are.
            reader.source().endWithMarker = true;
            if (!jpeg_start_decompress(cinfo)) {
                return false;
            }
        }
        if (cinfo->output_width != static_cast<JDIMENSION>(fInfo.width) ||
            cinfo->output_height != static_cast<JDIMENSION>(fInfo.height)) {
            return false;
        }
        if (cmyk) {
            cmykRow.resize(static_cast<size_t>(fInfo.width) * 4);
        }
        while (cinfo->output_scanline < cinfo->output_height) {
            uint8_t* row = dst + static_cast<size_t>(cinfo->output_scanline) * rowBytes;
            JSAMPROW target = cmyk ? cmykRow.data() : row;
            if (jpeg_read_scanlines(cinfo, &target, 1) != 1) {
                break;
            }
            if (cmyk) {
                cmykToRgba(cmykRow.data(), row, fInfo.width, cinfo->saw_Adobe_marker);
            }
            rows = rows + 1;
        }
        return rows > 0;
    }

private:
    // Adobe writes CMYK inverted (0 is full ink).
    static void cmykToRgba(const uint8_t* cmyk, uint8_t* rgba, int count, bool inverted) {
        for (int i = 0; i < count; ++i) {
            const uint8_t* p = cmyk + 4 * i;
            unsigned k = inverted ? p[3] : 255u - p[3];
            for (int c = 0; c < 3; ++c) {
                unsigned ink = inverted ? p[c] : 255u - p[c];
                rgba[4 * i + c] = static_cast<uint8_t>(ink * k / 255);
            }
            rgba[4 * i + 3] = 255;
        }
    }

    sk_sp<SkData> fData;
};

} // namespace

std::unique_ptr<Codec> MakeJpegCodec(sk_sp<SkData> data) {
    auto codec = std::make_unique<JpegCodec>(std::move(data));
    return codec->readHeader() ? std::move(codec) : nullptr;
}

} // namespace skc
