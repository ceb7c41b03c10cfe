#include "include/encode/SkPngEncoder.h"

#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "src/codec/EncoderRows.h"

#include <png.h>

#include <csetjmp>

namespace {

[[noreturn]] void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void writeToStream(png_structp png, png_bytep data, png_size_t length) {
    if (!static_cast<SkWStream*>(png_get_io_ptr(png))->write(data, length)) {
        png_error(png, "write failed");
    }
}

void flushStream(png_structp png) {
    static_cast<SkWStream*>(png_get_io_ptr(png))->flush();
}

} // namespace

bool SkPngEncoder::Encode(SkWStream* dst, const SkPixmap& src, const Options& options) {
    if (!dst || !src.addr() || src.width() <= 0 || src.height() <= 0 ||
        src.colorType() == kUnknown_SkColorType || options.fZLibLevel < 0 || options.fZLibLevel > 9) {
        return false;
    }
    using Layout = skc::EncoderRows::Layout;
    Layout layout = src.colorType() == kGray_8_SkColorType ? Layout::kGray
                    : src.isOpaque()                       ? Layout::kRGB
                                                           : Layout::kRGBA;
    skc::EncoderRows rows(src, layout);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, dst, writeToStream, flushStream);
    int colorType = layout == Layout::kGray  ? PNG_COLOR_TYPE_GRAY
                    : layout == Layout::kRGB ? PNG_COLOR_TYPE_RGB
                                             : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(src.width()), static_cast<png_uint_32>(src.height()), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, static_cast<int>(options.fFilterFlags));
    png_set_compression_level(png, options.fZLibLevel);
    png_write_info(png, info);
    for (int y = 0; y < src.height(); ++y) {
        png_write_row(png, rows.row(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
