#include "api/Paths.h"
#include "applayer/render/Render.h"
#include "applayer/render/RenderFrame.h"
#include "applayer/render/RenderSettings.h"
#include "core/nodes/CompNode.h"
#include "core/render/PixmapWriter.h"
#include "core/render/SurfaceProvider.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"
#include "programs/cli/CommandSession.h"
#include "programs/cli/OrreryCLI.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 100;

// Takes every frame and keeps none, so only drawing and reading back are timed.
class NullWriter : public PixmapWriter {
public:
    void write(const SkPixmap&) override {}
    bool failed() const override { return false; }
};

// The command line's test scene at 1920 by 1080, every size times 16, 100 frames long, with the
// per-user folders and outputs in a temporary folder.
class BenchScene {
public:
    BenchScene() {
        char pattern[] = "/tmp/orrery-cli-bench-XXXXXX";
        root = mkdtemp(pattern);
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            fs::create_directories(root / name);
            setenv(name, (root / name).c_str(), 1);
        }
        std::ifstream in(std::string(ORRERY_SOURCE_DIR) + "/tests/data/scene/duplicated-squares.orr");
        nlohmann::json scene = nlohmann::json::parse(in);
        for (nlohmann::json& node : scene["nodes"]) {
            nlohmann::json& attributes = node["attributes"];
            if (node["nodeId"] == "compNode#1") {
                attributes["resolution"]["value"] = {{"x", 1920}, {"y", 1080}};
                attributes["endFrame"]["value"] = kFrames - 1;
            } else if (node["nodeId"] == "rectangleShape#1") {
                attributes["dimensions"]["value"] = {{"x", 128.0}, {"y", 128.0}};
            } else if (node["nodeId"] == "circleDistribution#1") {
                attributes["radius"]["value"] = 256.0;
            } else if (node["nodeId"] == "basicShape#1") {
                attributes["position"]["value"] = {{"x", 3200.0}, {"y", 3200.0}, {"z", 0.0}};
            }
        }
        scenePath = (root / "squares.orr").string();
        std::ofstream(scenePath) << scene.dump();
    }
    ~BenchScene() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    std::string scenePath;
};

BenchScene& benchScene() {
    static BenchScene scene;
    return scene;
}

// One application object per process, as the program makes it, with the scene loaded.
OrreryCLI* benchApp() {
    static int argc = 1;
    static char name[] = "bench-render";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static std::unique_ptr<CommandSession> session = [] {
        spdlog::set_level(spdlog::level::warn);
        orrery::paths::assetsDirectory = std::string(ORRERY_SOURCE_DIR) + "/assets";
        auto made = std::make_unique<CommandSession>(false);
        if (!made->app()->loadScene(benchScene().scenePath))
            std::abort();
        return made;
    }();
    return session->app();
}

void BM_CliSceneFramesToPNG(benchmark::State& state) {
    OrreryCLI* app = benchApp();
    orrery::RenderSettings settings;
    settings.composition = app->getComp();
    settings.backend = 0;
    settings.fileName = "f";
    settings.outputDirectory = (benchScene().root / "png").string();
    settings.endFrame = kFrames - 1;
    for (auto _ : state) {
        if (orrery::render(app, settings, {}).empty())
            state.SkipWithError("the render failed");
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CliSceneFramesToPNG)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_CliSceneFramesToNullWriter(benchmark::State& state) {
    CompNode* comp = benchApp()->getComp();
    const num2<int> size = comp->getResolution();
    orrery::SurfaceProvider provider(0, size, 1.0);
    const sk_sp<SkSurface> surface = provider.surface();
    std::vector<uint32_t> pixels(size_t(size.x) * size_t(size.y));
    const SkPixmap pixmap(SkImageInfo::Make(size.x, size.y, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType),
                          pixels.data(), size_t(size.x) * sizeof(uint32_t));
    NullWriter writer;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            comp->setTime(frame);
            if (!orrery::renderFrame(comp, provider, *surface, pixmap, writer, ""))
                state.SkipWithError("the frame was not rendered");
        }
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CliSceneFramesToNullWriter)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole program for one frame: start, scene read, render, exit.
void BM_OrreryCliOneFrame(benchmark::State& state) {
    const std::string out = (benchScene().root / "cli").string();
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(ORRERY_CLI_PATH, ORRERY_CLI_PATH, "render", benchScene().scenePath.c_str(), "--frame",
                    "0", "--directory", out.c_str(), "--backend", "cpu", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("orrery-cli failed");
    }
}
BENCHMARK(BM_OrreryCliOneFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
