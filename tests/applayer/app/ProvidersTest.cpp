#include "api/Paths.h"
#include "applayer/app/ShaderProvider.h"
#include "applayer/app/TextureProvider.h"
#include "core/graph/Attribute.h"
#include "core/graph/DependencyGraph.h"
#include "core/nodes/IShaderProvider.h"
#include "core/nodes/ITextureProvider.h"
#include "core/scene/Scene.h"
#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/effects/SkRuntimeEffect.h"
#include "tests/applayer/app/AppTestSupport.h"
#include "tests/applayer/commands/CommandTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using orrery::IShaderProvider;
using orrery::ITextureProvider;

const std::string shippedAssets = std::string(ORRERY_SOURCE_DIR) + "/assets";

// Providers over an assets folder of the test's own; the previous folder comes back afterwards.
class ProvidersTest : public orrery::test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        previousAssets_ = orrery::paths::assetsDirectory;
        orrery::paths::assetsDirectory = assets.path().string();
        fs::create_directories(assets.path() / "Shaders");
        useTextures(assets.file("Textures"));
    }
    void TearDown() override {
        orrery::paths::assetsDirectory = previousAssets_;
        QDir::setSearchPaths("texture", {});
    }

    static void useTextures(const std::string& folder) {
        QDir::setSearchPaths("texture", {QString::fromStdString(folder)});
    }
    void writeShader(const std::string& text) { orrery::test::writeFile(assets.path() / perlin, text); }
    std::string perlinPath() const { return assets.file(perlin); }

    static constexpr const char* perlin = "Shaders/PerlinNoise3D.sksl";
    static constexpr const char* valid = "half4 main(float2 p) { return half4(1); }";
    orrery::test::TempDir assets;

private:
    std::string previousAssets_;
};

TEST_F(ProvidersTest, TheShippedNoiseProgramsCompile) {
    orrery::paths::assetsDirectory = shippedAssets;
    orrery::ShaderProvider shaders(&app);
    for (const auto type :
         {IShaderProvider::PerlinNoise, IShaderProvider::SimplexNoise, IShaderProvider::CellularNoise}) {
        SCOPED_TRACE(type);
        EXPECT_NE(shaders.getShader(type), nullptr);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProvidersTest, ProgramsAreCompiledOnceAndKeptUntilTheirFileChanges) {
    // A missing file gives nothing and keeps nothing.
    orrery::ShaderProvider shaders(&app);
    EXPECT_EQ(shaders.getShader(IShaderProvider::PerlinNoise), nullptr);
    writeShader(valid);
    const sk_sp<SkRuntimeEffect> first = shaders.getShader(IShaderProvider::PerlinNoise);
    ASSERT_NE(first, nullptr);
    fs::remove(perlinPath());
    EXPECT_EQ(shaders.getShader(IShaderProvider::PerlinNoise), first);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProvidersTest, AChangedProgramMarksTheDependentNodesAndIsCompiledAgain) {
    orrery::ShaderProvider shaders(&app);
    shaders.registerNodeTypeDependency("timeMarker");
    NodeBase* top = add("timeMarker");
    NodeBase* group = add("item");
    NodeBase* nested = add("timeMarker");
    app.scene()->graph()->parentNode(nested, group);
    const auto outputsDirty = [&] {
        bool dirty = true;
        for (NodeBase* node : {top, nested})
            dirty = dirty && node->getNodeAttribute("out")->isDirty();
        return dirty;
    };
    const auto clean = [&] {
        for (NodeBase* node : {top, nested})
            node->getNodeAttribute("out")->getValue();
        ASSERT_FALSE(top->getNodeAttribute("out")->isDirty());
    };
    writeShader(valid);
    const sk_sp<SkRuntimeEffect> compiled = shaders.getShader(IShaderProvider::PerlinNoise);
    ASSERT_NE(compiled, nullptr);

    const struct {
        const char* change;
        const char* text;
        bool keepsPrevious;
        bool compiles;
    } cases[] = {
        {"emptied", "", true, true},
        {"broken", "half4 main(float2 p) { return nonsense; }", false, false},
        {"fixed", valid, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        clean();
        const sk_sp<SkRuntimeEffect> before = shaders.getShader(IShaderProvider::PerlinNoise);
        writeShader(c.text);
        log.clear();
        shaders.markAsDirty(perlinPath());
        EXPECT_TRUE(outputsDirty());
        const sk_sp<SkRuntimeEffect> after = shaders.getShader(IShaderProvider::PerlinNoise);
        if (c.keepsPrevious) {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(after != nullptr, c.compiles);
        bool reported = false;
        for (const auto& line : log.lines())
            reported = reported || (line.level == spdlog::level::err && line.text.rfind("SkSL: ", 0) == 0);
        EXPECT_EQ(reported, !c.compiles);
    }

    log.clear();
    clean();
    shaders.markAsDirty(assets.file("Shaders/Other.sksl"));
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             "Couldn't find shader at path " + assets.file("Shaders/Other.sksl")));
    EXPECT_FALSE(top->getNodeAttribute("out")->isDirty());
}

// Whether the shader, drawn four times enlarged, shows blocks of one colour (nearest-pixel sampling).
bool samplesNearest(const Shader& texture) {
    SkBitmap bitmap;
    bitmap.allocN32Pixels(16, 16);
    SkCanvas canvas(bitmap);
    canvas.scale(4, 4);
    SkPaint paint;
    paint.setShader(texture.shader);
    canvas.drawPaint(paint);
    std::set<SkColor> block;
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            block.insert(bitmap.getColor(x, y));
    return block.size() == 1;
}

TEST_F(ProvidersTest, TexturesChangeSamplingOnlyWhenTheSizeCrossesBetweenSmallAndLarge) {
    useTextures(shippedAssets + "/Textures");
    orrery::TextureProvider textures(&app);
    const struct {
        double size;
        bool nearest;
        bool reused;
    } cases[] = {{2.0, false, false}, {5.0, true, false}, {6.0, true, true}, {3.0, false, false}};
    sk_sp<SkShader> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Shader texture = textures.getTexture(ITextureProvider::BlueNoise, c.size);
        ASSERT_NE(texture.shader, nullptr);
        EXPECT_EQ(texture.resolution, (num2<int>{64, 64}));
        EXPECT_EQ(samplesNearest(texture), c.nearest);
        EXPECT_EQ(texture.shader == previous, c.reused);
        previous = texture.shader;
    }
    // The stored size is shared: the white noise is first made with the small sampling the blue noise
    // left, and keeps it after a blue-noise request crossed to large, until it crosses itself.
    EXPECT_FALSE(samplesNearest(textures.getTexture(ITextureProvider::WhiteNoise, 2.5)));
    EXPECT_TRUE(samplesNearest(textures.getTexture(ITextureProvider::BlueNoise, 5.0)));
    EXPECT_FALSE(samplesNearest(textures.getTexture(ITextureProvider::WhiteNoise, 6.0)));
    EXPECT_TRUE(samplesNearest(textures.getTexture(ITextureProvider::WhiteNoise, 3.5)));
}

TEST_F(ProvidersTest, AMissingTextureGivesAnEmptyLayerAndIsLookedForAgain) {
    orrery::TextureProvider textures(&app);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        log.clear();
        EXPECT_EQ(textures.getTexture(ITextureProvider::BlueNoise, 2.0).shader, nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, spdlog::level::debug);
        EXPECT_EQ(log.lines()[0].text.rfind("Resource \"", 0), 0u);
        EXPECT_NE(log.lines()[0].text.find("blueNoise.png\" not found.\n"), std::string::npos);
    }
    // Once the file is there, the same provider finds it.
    useTextures(shippedAssets + "/Textures");
    EXPECT_NE(textures.getTexture(ITextureProvider::BlueNoise, 2.0).shader, nullptr);
}

// Every program, with or without windows, installs both providers and resolves the noise textures.
class ProgramProvidersTest : public orrery::test::AppTest {};

TEST_F(ProgramProvidersTest, TheApplicationObjectInstallsProvidersThatFindTheShippedAssets) {
    const std::string previous = orrery::paths::assetsDirectory;
    orrery::paths::assetsDirectory = shippedAssets;
    start();
    EXPECT_NE(app->scene()->getShaderProvider()->getShader(IShaderProvider::SimplexNoise), nullptr);
    EXPECT_NE(app->scene()->getTextureProvider()->getTexture(ITextureProvider::BlueNoise, 2.0).shader,
              nullptr);
    orrery::paths::assetsDirectory = previous;
}

} // namespace
