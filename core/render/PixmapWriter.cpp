#include "core/render/PixmapWriter.h"

PixmapWriter::~PixmapWriter() = default;

void PixmapWriter::setFramePath(const std::string&) {}
