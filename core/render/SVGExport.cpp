#include "core/render/SVGExport.h"

#include "core/nodes/DrawableNode.h"
#include "core/render/painting/PaintInfo.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkData.h"
#include "include/core/SkStream.h"
#include "include/svg/SkSVGCanvas.h"

#include <spdlog/spdlog.h>

namespace orrery {

namespace {

// Vector output keeps every shape a plain shape: blend modes have no faithful SVG form.
ShapeRendering::PaintInfo svgPaintInfo(SkCanvas* canvas, bool skipFrameGeometry) {
    ShapeRendering::PaintInfo info;
    info.canvas = canvas;
    info.devicePixelRatio = 1.0;
    info.blendMode = static_cast<int32_t>(SkBlendMode::kSrcOver);
    info.opacity = 1.0;
    info.paintChildren = true;
    info.hideGuides = true;
    info.ignoreBlendModes = true;
    info.skipFrameGeometry = skipFrameGeometry;
    info.overlayFill = false;
    info.overlayColor = Color(0xff000000u);
    return info;
}

void paintOnto(DrawableNode& node, SkCanvas* canvas, bool skipFrameGeometry) {
    node.updateRenderTree();
    node.paint(svgPaintInfo(canvas, skipFrameGeometry));
}

} // namespace

void generateSVG(DrawableNode& node, const std::string& path, num2<int> size, double scale,
                 bool skipFrameGeometry) {
    SkFILEWStream stream(path.c_str());
    if (!stream.isValid()) {
        spdlog::error("Could not open {} to write SVG.", path);
        return;
    }
    {
        const SkRect bounds =
            SkRect::MakeWH(static_cast<float>(size.x * scale), static_cast<float>(size.y * scale));
        std::unique_ptr<SkCanvas> canvas = SkSVGCanvas::Make(bounds, &stream);
        SkMatrix matrix = SkMatrix::Scale(static_cast<float>(scale), static_cast<float>(scale));
        matrix.preTranslate(static_cast<float>(size.x * 0.5), static_cast<float>(size.y * 0.5));
        matrix.preScale(1, -1);
        canvas->setMatrix(matrix);
        paintOnto(node, canvas.get(), skipFrameGeometry);
        canvas->flush();
    }
    stream.flush();
}

std::string nodeToSVG(DrawableNode& node) {
    // Measured on the tree that is painted, so a layer not drawn since it changed is framed correctly.
    node.updateRenderTree();
    const orrery::Rect bounds = node.totalBoundingRect(SkMatrix::I());
    SkDynamicMemoryWStream stream;
    {
        const SkRect frame =
            SkRect::MakeWH(static_cast<float>(bounds.size.x), static_cast<float>(bounds.size.y));
        std::unique_ptr<SkCanvas> canvas = SkSVGCanvas::Make(frame, &stream);
        const double cx = bounds.position.x + bounds.size.x / 2;
        const double cy = bounds.position.y + bounds.size.y / 2;
        SkMatrix matrix = SkMatrix::Translate(static_cast<float>(-cx), static_cast<float>(cy));
        matrix.preTranslate(static_cast<float>(bounds.size.x / 2), static_cast<float>(bounds.size.y / 2));
        matrix.preScale(1, -1);
        canvas->setMatrix(matrix);
        paintOnto(node, canvas.get(), false);
        canvas->flush();
    }
    stream.flush();
    const sk_sp<SkData> data = stream.detachAsData();
    return std::string(static_cast<const char*>(data->data()), data->size());
}

} // namespace orrery
