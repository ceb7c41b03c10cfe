#pragma once

#include "include/core/SkCanvas.h"
#include "include/core/SkRect.h"

#include <cstdint>
#include <memory>

class SkWStream;

// A canvas that writes SVG. The document has bounds' size; it is complete when the canvas is
// destroyed. What SVG cannot express (image filters, mask and colour filters, shaders other than
// linear and radial gradients, perspective, vertices) is drawn into pixels and embedded as a PNG.
class SK_API SkSVGCanvas {
public:
    enum {
        kConvertTextToPaths_Flag = 0x01,
        // No line breaks or indentation.
        kNoPrettyXML_Flag = 0x02,
        // Path data in relative commands.
        kRelativePathEncoding_Flag = 0x04,
    };

    // Null without a stream.
    static std::unique_ptr<SkCanvas> Make(const SkRect& bounds, SkWStream* stream, uint32_t flags = 0);
};
