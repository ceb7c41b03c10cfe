#include "core/geometry/Stroke.h"
#include "core/render/painting/ShapeRendering.h"
#include "include/core/SkPaint.h"
#include "include/effects/SkGradientShader.h"
#include "tests/core/render/painting/PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::drawn;
using orrery::test::expectSameImage;
using orrery::test::paintInfoFor;
using orrery::test::rectPath;
using orrery::test::skRect;

constexpr SkColor kFill = 0xff2060c0;
constexpr SkColor kStroke = 0xffe02020;

SkPaint plain(SkColor color, SkPaint::Style style = SkPaint::kFill_Style, float width = 0) {
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setColor(color);
    paint.setStyle(style);
    paint.setStrokeWidth(width);
    return paint;
}

Stroke strokeOf(double width, int align, int style = 0) {
    Stroke stroke;
    stroke.fill = VectorFill(Color(kStroke));
    stroke.width = width;
    stroke.align = align;
    stroke.style = style;
    return stroke;
}

orrery::Path openPath() {
    orrery::Path path;
    path.moveTo({8, 24});
    path.lineTo({40, 24});
    return path;
}

TEST(FillStrokePainting, FillsAndStrokesInEveryAlignmentMatchPlainCanvasDrawing) {
    const SkRect square = skRect(8, 8, 32, 32);
    struct Case {
        const char* name;
        orrery::Path path;
        bool filled;
        std::optional<Stroke> stroke;
        int quality;
        std::function<void(SkCanvas*)> expected;
    };
    Stroke trimmedAway = strokeOf(4, 0);
    trimmedAway.trimEnabled = true;
    trimmedAway.trim.start = 0.5;
    trimmedAway.trim.end = 0.5;
    Stroke taperedAway = trimmedAway;
    taperedAway.tapered = true;
    taperedAway.taperProfile = {{0, 100}, {1, 100}};
    const Case cases[] = {
        {"centred", rectPath(8, 8, 32, 32), true, strokeOf(4, 0), ShapeRendering::Full,
         [&](SkCanvas* c) {
             c->drawRect(square, plain(kFill));
             c->drawRect(square, plain(kStroke, SkPaint::kStroke_Style, 4));
         }},
        {"inside: the inner half of a double-width stroke", rectPath(8, 8, 32, 32), true, strokeOf(4, 1),
         ShapeRendering::Full,
         [&](SkCanvas* c) {
             c->drawRect(square, plain(kFill));
             c->clipRect(square);
             c->drawRect(square, plain(kStroke, SkPaint::kStroke_Style, 8));
         }},
        {"outside: the outer half and a hairline over the seam", rectPath(8, 8, 32, 32), true, strokeOf(4, 2),
         ShapeRendering::Full,
         [&](SkCanvas* c) {
             c->drawRect(square, plain(kFill));
             c->save();
             c->clipRect(square, SkClipOp::kDifference, true);
             c->drawRect(square, plain(kStroke, SkPaint::kStroke_Style, 8));
             c->restore();
             c->drawRect(square, plain(kStroke, SkPaint::kStroke_Style, 0));
         }},
        {"inside on an open path draws no stroke", openPath(), false, strokeOf(4, 1), ShapeRendering::Full,
         [](SkCanvas*) {}},
        {"width 0 draws nothing", rectPath(8, 8, 32, 32), false, strokeOf(0, 0), ShapeRendering::Full,
         [](SkCanvas*) {}},
        {"a hairline draws at width 0", rectPath(8, 8, 32, 32), false, strokeOf(0, 0, 2),
         ShapeRendering::Full,
         [&](SkCanvas* c) { c->drawRect(square, plain(kStroke, SkPaint::kStroke_Style, 0)); }},
        {"a trim that leaves nothing", rectPath(8, 8, 32, 32), false, trimmedAway, ShapeRendering::Full,
         [](SkCanvas*) {}},
        {"a tapered trim that leaves nothing", rectPath(8, 8, 32, 32), false, taperedAway,
         ShapeRendering::Full, [](SkCanvas*) {}},
        {"minimal quality fills with the flat colour", rectPath(8, 8, 32, 32), true, std::nullopt,
         ShapeRendering::Minimal,
         [&](SkCanvas* c) {
             SkPaint paint = plain(kFill);
             paint.setAntiAlias(false);
             c->drawRect(square, paint);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sk_sp<SkSurface> actual = drawn([&](SkCanvas* canvas) {
            ShapeRendering::PaintInfo info = paintInfoFor(canvas);
            info.renderQuality = c.quality;
            if (c.filled) {
                VectorFill fill{Color(kFill)};
                Shader layer;
                const SkPoint ends[] = {{0, 0}, {48, 48}};
                const SkColor colors[] = {SK_ColorGREEN, SK_ColorYELLOW};
                layer.shader = SkGradientShader::MakeLinear(ends, colors, nullptr, 2, SkTileMode::kClamp);
                if (c.quality == ShapeRendering::Minimal)
                    fill.shaders.push_back(layer);
                info.fill = fill;
            }
            info.stroke = c.stroke;
            ShapeRendering::paintGeometry(c.path, info);
        });
        sk_sp<SkSurface> expected = drawn(c.expected);
        expectSameImage(*actual, *expected);
    }
}

} // namespace
