#include "include/svg/SkSVGCanvas.h"

#include "src/svg/SvgDevice.h"

std::unique_ptr<SkCanvas> SkSVGCanvas::Make(const SkRect& bounds, SkWStream* stream, uint32_t flags) {
    if (!stream) {
        return nullptr;
    }
    return std::make_unique<SkCanvas>(std::make_unique<skc::SvgDevice>(bounds, stream, flags));
}
