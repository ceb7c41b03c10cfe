#include "bench/core/nodes/ShippedGraph.h"
#include "core/geometry/PolyMesh.h"
#include "core/geometry/VectorFill.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/data/PointData.h"
#include "core/render/painting/PaintInfo.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A composition of 1920x1080 holding a duplicator of 10,000 filled rounded rectangles on a 100x100 grid,
// each rotated by its copy index.
class DuplicatorScene : public orrery::bench::ShippedGraph {
public:
    DuplicatorScene() {
        defineIndexValue("benchIndexAngle", 1.0);
        NodeDefinition* fill = registry.definition("element")->createInherited("benchFill");
        fill->addAttribute("out", "fill");
        registry.registerDefinitions(fill);
        NodeDefinition* grid = registry.definition("distribution")->createInherited("benchGrid");
        registry.registerDefinitions(grid);

        comp = dynamic_cast<CompNode*>(add("compNode", nullptr));
        comp->setResolution({1920, 1080});
        NodeBase* host = add("basicShape", nullptr);
        NodeBase* rectangle = add("rectangleShape", nullptr);
        rectangle->setAttr("dimensions", Var(num2<double>{14, 8}));
        rectangle->setAttr("cornerRadius", Var(3.0));
        connect(rectangle, "id", host, "generator");
        NodeBase* material = add("benchFill", nullptr);
        material->setAttr("out", Var(VectorFill(Color(0xff3366ccu))));
        connect(material, "out", host, "material");
        duplicator = add("duplicator", comp);
        NodeBase* points = add("benchGrid", nullptr);
        PointData cells;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                cells.positions.push_back({19.2 * x - 950, 10.8 * y - 535});
        points->setAttr("out", Var(cells));
        connect(points, "id", duplicator, "generator");
        const int entry = duplicator->insertIndexForAttribute("shapes", -1);
        connect(host, "id", duplicator, "shapes." + std::to_string(entry));
        connect(add("benchIndexAngle", nullptr), "out", duplicator, "shapeRotation");
    }

    CompNode* comp = nullptr;
    NodeBase* duplicator = nullptr;
};

void BM_DuplicatorFirstEvaluation(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<DuplicatorScene>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene->duplicator->getAttr("polyMesh"));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuplicatorFirstEvaluation)->Unit(benchmark::kMillisecond);

void BM_DuplicatorRepeatedEvaluation(benchmark::State& state) {
    DuplicatorScene scene;
    scene.duplicator->getAttr("polyMesh");
    double opacity = 100;
    for (auto _ : state) {
        opacity = opacity == 100 ? 99 : 100;
        scene.duplicator->setAttr("shapeOpacity", Var(opacity));
        benchmark::DoNotOptimize(scene.duplicator->getAttr("polyMesh"));
    }
}
BENCHMARK(BM_DuplicatorRepeatedEvaluation)->Unit(benchmark::kMillisecond);

void BM_DuplicatorPaint(benchmark::State& state) {
    DuplicatorScene scene;
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(1920, 1080);
    SkCanvas* canvas = surface->getCanvas();
    canvas->setMatrix(SkMatrix::Concat(SkMatrix::Translate(960, 540), SkMatrix::Scale(1, -1)));
    scene.comp->updateRenderTree();
    for (auto _ : state) {
        canvas->clear(0);
        ShapeRendering::PaintInfo info;
        info.canvas = canvas;
        scene.comp->paint(info);
    }
}
BENCHMARK(BM_DuplicatorPaint)->Unit(benchmark::kMillisecond);

} // namespace
