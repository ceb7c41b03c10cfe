#include "include/encode/SkJpegEncoder.h"

#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "src/codec/EncoderRows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void jpegSilence(j_common_ptr) {}

// Collects the output in a block and hands full blocks to the stream.
struct Destination {
    jpeg_destination_mgr base;
    SkWStream* stream;
    JOCTET buffer[16384];
};

void initDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->base.next_output_byte = d->buffer;
    d->base.free_in_buffer = sizeof d->buffer;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    if (!d->stream->write(d->buffer, sizeof d->buffer)) {
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
    initDestination(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    size_t used = sizeof d->buffer - d->base.free_in_buffer;
    if (used && !d->stream->write(d->buffer, used)) {
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
    d->stream->flush();
}

} // namespace

bool SkJpegEncoder::Encode(SkWStream* dst, const SkPixmap& src, const Options& options) {
    if (!dst || !src.addr() || src.width() <= 0 || src.height() <= 0 ||
        src.colorType() == kUnknown_SkColorType || src.width() > JPEG_MAX_DIMENSION ||
        src.height() > JPEG_MAX_DIMENSION) {
        return false;
    }
    bool gray = src.colorType() == kGray_8_SkColorType;
    using Layout = skc::EncoderRows::Layout;
    skc::EncoderRows rows(src, gray ? Layout::kGray : Layout::kRGB,
                          options.fAlphaOption == AlphaOption::kBlendOnBlack);
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    Destination destination{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegError;
    errors.base.output_message = jpegSilence;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    destination.stream = dst;
    destination.base.init_destination = initDestination;
    destination.base.empty_output_buffer = emptyOutputBuffer;
    destination.base.term_destination = termDestination;
    cinfo.dest = &destination.base;
    cinfo.image_width = static_cast<JDIMENSION>(src.width());
    cinfo.image_height = static_cast<JDIMENSION>(src.height());
    cinfo.input_components = gray ? 1 : 3;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(options.fQuality, 0, 100), TRUE);
    if (!gray) {
        int horizontal = options.fDownsample == Downsample::k444 ? 1 : 2;
        int vertical = options.fDownsample == Downsample::k420 ? 2 : 1;
        cinfo.comp_info[0].h_samp_factor = horizontal;
        cinfo.comp_info[0].v_samp_factor = vertical;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}
