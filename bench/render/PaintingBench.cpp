#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/geometry/Stroke.h"
#include "core/render/items/GraphicsItem.h"
#include "core/render/painting/PaintInfo.h"
#include "core/render/painting/TaperedStroke.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Rectangles and ellipses of 40 px spread over the frame, filled with a 2 px stroke; every fourth
// with a gradient layer over its fill.
PolyMesh shapeMesh(int i) {
    const double x = (i * 37) % (kWidth - 40) - kWidth / 2.0;
    const double y = (i * 53) % (kHeight - 40) - kHeight / 2.0;
    orrery::Path path;
    if (i % 2 == 0)
        path.addScreenRect(x, y, 40, 40);
    else
        path.addEllipseBBox(x, y, x + 40, y + 40);
    PolyMesh mesh(path, Color(0xff3080c0u));
    Stroke stroke;
    stroke.width = 2.0;
    stroke.fill = VectorFill(Color(0xff202020u));
    mesh.stroke = stroke;
    if (i % 4 == 0) {
        const SkPoint ends[] = {{float(x), float(y)}, {float(x + 40), float(y + 40)}};
        const SkColor colors[] = {0xffff0000, 0x8000ff00};
        Shader layer;
        layer.shader = SkGradientShader::MakeLinear(ends, colors, nullptr, 2, SkTileMode::kClamp);
        mesh.fill->shaders.push_back(layer);
    }
    return mesh;
}

// Groups of ten shapes at opacity 0.8 under one root.
std::unique_ptr<GraphicsItem> sceneOf(int shapes) {
    auto root = std::make_unique<GraphicsItem>();
    GraphicsItem* group = nullptr;
    for (int i = 0; i < shapes; ++i) {
        if (i % 10 == 0) {
            PolyMesh groupMesh;
            groupMesh.isGroup = true;
            groupMesh.setOpacity(0.8);
            group = new GraphicsItem(groupMesh);
            group->setParentItem(root.get());
        }
        (new GraphicsItem(shapeMesh(i)))->setParentItem(group);
    }
    return root;
}

void paintFrames(benchmark::State& state, GraphicsItem& root, double blurSigma) {
    const sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kWidth, kHeight);
    SkCanvas* canvas = surface->getCanvas();
    for (auto _ : state) {
        canvas->clear(SK_ColorWHITE);
        canvas->setMatrix(
            SkMatrix::Concat(SkMatrix::Translate(kWidth / 2.0f, kHeight / 2.0f), SkMatrix::Scale(1, -1)));
        ShapeRendering::PaintInfo info;
        info.canvas = canvas;
        info.blurSigma = blurSigma;
        root.paint(info);
        benchmark::DoNotOptimize(surface->peekPixels(nullptr));
    }
}

// One 1920 × 1080 frame of filled and stroked shapes, in ms.
void paintShapes(benchmark::State& state) {
    const std::unique_ptr<GraphicsItem> root = sceneOf(static_cast<int>(state.range(0)));
    paintFrames(state, *root, 0.0);
}
BENCHMARK(paintShapes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same frame of 200 shapes, every group blurred with sigma 4 through the render-effect layer.
void paintBlurredShapes(benchmark::State& state) {
    const std::unique_ptr<GraphicsItem> root = sceneOf(200);
    paintFrames(state, *root, 4.0);
}
BENCHMARK(paintBlurredShapes)->Unit(benchmark::kMillisecond);

// The outlines of 1,000 cubic contours with a three-point width profile, without drawing them.
void taperedOutlines(benchmark::State& state) {
    orrery::Path path;
    for (int i = 0; i < 1000; ++i) {
        const double y = i * 3.0;
        path.moveTo({0, y});
        path.cubicTo({60, y + 80}, {140, y - 80}, {200, y});
    }
    Stroke stroke;
    stroke.tapered = true;
    stroke.taperProfile = {{0.0, 20.0}, {0.5, 100.0}, {1.0, 20.0}};
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(8);
    paint.setStrokeCap(SkPaint::kRound_Cap);
    paint.setStrokeJoin(SkPaint::kRound_Join);
    for (auto _ : state)
        benchmark::DoNotOptimize(orrery::taperedStrokePath(path, stroke, paint));
}
BENCHMARK(taperedOutlines)->Unit(benchmark::kMillisecond);

} // namespace
