#include "applayer/render/Render.h"
#include "applayer/render/RenderFrame.h"
#include "bench/applayer/BenchApp.h"
#include "core/nodes/CompNode.h"
#include "core/render/PixmapWriter.h"
#include "core/render/SurfaceProvider.h"
#include "core/scene/Scene.h"
#include "core/values/Color.h"
#include "core/values/Var.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kFramesPerRender = 3;

// Takes every frame and keeps none, so only painting and reading back are timed.
class NullWriter : public PixmapWriter {
public:
    void write(const SkPixmap&) override {}
    bool failed() const override { return false; }
};

// A 1920 x 1080 composition with a coloured background and a few default shapes, made again when
// another benchmark replaced the scene.
CompNode* renderComp() {
    static std::string id;
    DesktopApp& app = *orrery::bench::sharedApp().app;
    if (CompNode* made = id.empty() ? nullptr : app.scene()->getComp(id))
        return made;
    auto* comp = dynamic_cast<CompNode*>(app.scene()->createNode("compNode", ""));
    comp->setResolution({1920, 1080});
    comp->setAttr("backgroundColor", Var(Color::fromArgb(255, 30, 60, 90)));
    for (const char* type : {"rectangleShape", "ellipseShape", "starShape", "polygonShape", "ringShape"}) {
        NodeBase* shape = app.scene()->createNode(type, "");
        app.scene()->parentNode(shape->getId(), comp->getId(), true, false);
    }
    app.scene()->setActiveComp(comp);
    id = comp->getId();
    return comp;
}

void BM_RenderFramesToNullWriter(benchmark::State& state) {
    CompNode* comp = renderComp();
    const num2<int> size = comp->getResolution();
    orrery::SurfaceProvider provider(0, size, 1.0);
    const sk_sp<SkSurface> surface = provider.surface();
    std::vector<uint32_t> pixels(size_t(size.x) * size_t(size.y));
    const SkPixmap pixmap(SkImageInfo::Make(size.x, size.y, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType),
                          pixels.data(), size_t(size.x) * sizeof(uint32_t));
    NullWriter writer;
    int frame = 0;
    for (auto _ : state) {
        comp->setTime(frame++ % 100);
        if (!orrery::renderFrame(comp, provider, *surface, pixmap, writer, ""))
            state.SkipWithError("the frame was not rendered");
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFramesToNullWriter)->Unit(benchmark::kMillisecond);

// The whole render of a short PNG sequence, files written.
void BM_RenderFramesToPNG(benchmark::State& state) {
    orrery::RenderSettings settings;
    settings.composition = renderComp();
    settings.backend = 0;
    settings.fileName = "frame";
    settings.outputDirectory = (orrery::bench::sharedApp().root() / "png").string();
    settings.endFrame = kFramesPerRender - 1;
    // The per-render information lines would drown the results.
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::warn);
    for (auto _ : state) {
        if (orrery::render(orrery::bench::sharedApp().app.get(), settings, {}).empty())
            state.SkipWithError("the render failed");
    }
    spdlog::set_level(level);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations() * kFramesPerRender),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFramesToPNG)->Unit(benchmark::kMillisecond);

} // namespace
