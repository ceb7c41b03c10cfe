#include "core/render/ImagePixmapWriter.h"

#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"

#include <spdlog/spdlog.h>

#include <vector>

void ImagePixmapWriter::setFramePath(const std::string& path) {
    framePath_ = path;
}

void ImagePixmapWriter::write(const SkPixmap& pixmap) {
    if (framePath_.empty()) {
        spdlog::error("Frame writer: a frame came without a file name.");
        failed_ = true;
        return;
    }
    // Encoded in memory first, so that a frame the encoder refuses leaves no partial file.
    SkDynamicMemoryWStream encoded;
    if (!pixmap.addr() || !encode(&encoded, pixmap)) {
        spdlog::error("Frame writer: could not encode {}.", framePath_);
        failed_ = true;
        return;
    }
    SkFILEWStream file(framePath_.c_str());
    if (!file.isValid() || !encoded.writeToStream(&file)) {
        spdlog::error("Frame writer: could not write {}.", framePath_);
        failed_ = true;
    }
}
