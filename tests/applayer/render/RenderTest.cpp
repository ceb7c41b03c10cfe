#include "applayer/render/Render.h"

#include "api/CallbackManager.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/Color.h"
#include "core/values/Var.h"
#include "tests/applayer/app/AppTestSupport.h"
#include "tests/core/render/MediaProbe.h"
#include "tests/support/TempDir.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

using orrery::RenderSettings;

// A 4 x 2 composition whose background is the only thing drawn, rendered with the CPU into a folder
// of the test's own.
class RenderTest : public orrery::test::AppTest {
protected:
    void SetUp() override {
        start();
        comp = app->getComp();
        comp->setResolution({4, 2});
        background(255, 200, 100, 255);
        comp->setTime(3);
    }

    void background(int r, int g, int b, int a) {
        comp->setAttr("backgroundColor", Var(Color::fromArgb(a, r, g, b)));
    }

    RenderSettings still(const std::string& name = "shot") {
        RenderSettings settings;
        settings.composition = comp;
        settings.backend = 0;
        settings.fileName = name;
        settings.outputDirectory = out.path().string();
        settings.singleFrame = true;
        settings.startFrame = settings.endFrame = 3;
        return settings;
    }

    RenderSettings sequence(int first, int last) {
        RenderSettings settings = still();
        settings.singleFrame = false;
        settings.padding = 4;
        settings.startFrame = first;
        settings.endFrame = last;
        return settings;
    }

    std::string render(const RenderSettings& settings, std::function<void()> completed = {}) {
        return orrery::render(app.get(), settings, std::move(completed));
    }

    size_t errors() const {
        size_t count = 0;
        for (const auto& line : log.lines())
            count += line.level == spdlog::level::err;
        return count;
    }

    orrery::test::TempDir out;
    CompNode* comp = nullptr;
};

TEST_F(RenderTest, AStillReadsBackExactly) {
    struct Case {
        int r, g, b, a;
    };
    const Case cases[] = {{255, 200, 100, 255}, {0, 0, 255, 128}, {10, 20, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        background(c.r, c.g, c.b, c.a);
        const std::string path = render(still());
        ASSERT_EQ(path, out.file("shot.png"));
        const auto decoded = orrery::test::decode(path);
        ASSERT_EQ(decoded.width, 4);
        ASSERT_EQ(decoded.height, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const uint8_t* p = decoded.pixel(0, x, y);
                EXPECT_EQ(p[3], c.a);
                if (c.a) {
                    EXPECT_EQ(p[0], c.r);
                    EXPECT_EQ(p[1], c.g);
                    EXPECT_EQ(p[2], c.b);
                }
            }
        }
    }
    EXPECT_TRUE(log.contains(spdlog::level::info, "Rendered to: " + out.file("shot.png")));
}

// The attributes of the document's outermost element, read by expat; a document expat refuses fails.
std::map<std::string, std::string> svgRootAttributes(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    std::map<std::string, std::string> root;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &root);
    XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& found = *static_cast<std::map<std::string, std::string>*>(data);
        if (!found.empty())
            return;
        found["element"] = name;
        for (int i = 0; attributes[i]; i += 2)
            found[attributes[i]] = attributes[i + 1];
    });
    const std::string document = text.str();
    EXPECT_EQ(XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1), XML_STATUS_OK)
        << XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return root;
}

TEST_F(RenderTest, SVGFramesAreDocumentsOfTheOutputSize) {
    struct Case {
        double scale;
        const char* width;
        const char* height;
    };
    const Case cases[] = {{1, "4", "2"}, {2.5, "10", "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A stale file of the same name is replaced, not reported as this frame.
        orrery::test::writeFile(out.path() / "shot.svg", "stale");
        RenderSettings settings = still();
        settings.format = "svg";
        settings.resolutionScale = c.scale;
        const std::string path = render(settings);
        ASSERT_EQ(path, out.file("shot.svg"));
        const auto root = svgRootAttributes(path);
        EXPECT_EQ(root.count("element") ? root.at("element") : "", "svg");
        EXPECT_EQ(root.count("width") ? root.at("width") : "", c.width);
        EXPECT_EQ(root.count("height") ? root.at("height") : "", c.height);
    }
    EXPECT_EQ(errors(), 0u);

    // A frame whose file cannot be opened fails the render instead of reporting the path.
    std::filesystem::remove(out.path() / "shot.svg");
    std::filesystem::create_directories(out.path() / "shot.svg" / "blocked");
    RenderSettings settings = still();
    settings.format = "svg";
    EXPECT_EQ(render(settings), "");
    EXPECT_TRUE(log.contains(spdlog::level::err, "Could not write frame 3 to " + out.file("shot.svg") + "."));
}

TEST_F(RenderTest, FramesAreNamedByThePathRules) {
    struct Case {
        const char* name;
        int first, last, step;
        bool single;
        const char* format;
        const char* files;
        int completed;
    };
    const Case cases[] = {
        {"shot", 7, 9, 1, false, "png", "shot.0007.png shot.0008.png shot.0009.png", 3},
        {"shot", 7, 10, 2, false, "png", "shot.0007.png shot.0009.png", 2},
        {"", 7, 7, 1, false, "png", "0007.png", 1},
        {"take_<Frame>_v2", 7, 8, 1, false, "png", "take_0007_v2.png take_0008_v2.png", 2},
        {"shot", 7, 7, 1, true, "png", "shot.png", 1},
        {"shot", 7, 7, 1, true, "jpeg", "shot.jpg", 1},
        {"shot", 7, 7, 1, true, "webp", "shot.webp", 1},
        {"shot", 7, 9, 1, false, "apng", "shot.png", 3},
        {"shot", 7, 9, 1, false, "gif", "shot.gif", 3},
        {"shot", 7, 8, 1, false, "svg", "shot.0007.svg shot.0008.svg", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.format);
        std::filesystem::remove_all(out.path());
        std::filesystem::create_directories(out.path());
        RenderSettings settings = sequence(c.first, c.last);
        settings.fileName = c.name;
        settings.step = c.step;
        settings.singleFrame = c.single;
        settings.format = c.format;
        int completed = 0;
        const std::string path = render(settings, [&] { ++completed; });
        EXPECT_FALSE(path.empty());
        EXPECT_EQ(orrery::test::TempDir::listing(out.path()), c.files);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(comp->getTime(), 3);
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(RenderTest, FoldersOfTheNameAreMade) {
    RenderSettings settings = sequence(1, 1);
    settings.fileName = "a/b/shot";
    const std::string path = render(settings);
    EXPECT_EQ(path, out.file("a/b/shot.0001.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(RenderTest, RefusalsWriteNothingAndRestoreTheScene) {
    orrery::test::writeFile(out.path() / "file", "x");
    struct Case {
        const char* what;
        std::function<void(RenderSettings&)> change;
        const char* error;
    };
    const Case cases[] = {
        {"no composition", [](RenderSettings& s) { s.composition = nullptr; },
         "Nothing rendered: no composition."},
        {"step 0", [](RenderSettings& s) { s.step = 0; },
         "Nothing rendered: the frame step is 0; it must be 1 or more."},
        {"lottie", [](RenderSettings& s) { s.format = "lottie"; },
         "Nothing rendered: the format \"lottie\" cannot be rendered."},
        {"sprite sheet", [](RenderSettings& s) { s.format = "spriteSheet"; },
         "Nothing rendered: the format \"spriteSheet\" cannot be rendered."},
        {"dynamic", [](RenderSettings& s) { s.dynamicRendering = true; },
         "Nothing rendered: dynamic rendering is not supported."},
        {"empty range", [](RenderSettings& s) { s.startFrame = 5, s.endFrame = 4; },
         "Nothing rendered: the frame range 5 to 4 is empty."},
        {"zero size", [](RenderSettings& s) { s.resolutionScale = 0.1; },
         "Nothing rendered: the output size 0x0 is outside 1 to 16384 pixels a side."},
        {"too large", [](RenderSettings& s) { s.resolutionScale = 4097; },
         "Nothing rendered: the output size 16388x8194 is outside 1 to 16384 pixels a side."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        RenderSettings settings = sequence(7, 9);
        c.change(settings);
        EXPECT_EQ(render(settings), "");
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.error});
        EXPECT_EQ(comp->getTime(), 3);
    }
    EXPECT_EQ(orrery::test::TempDir::listing(out.path()), "file");
}

TEST_F(RenderTest, FailuresPartWayRestoreTimeCompositionAndSignals) {
    orrery::test::writeFile(out.path() / "file", "x");
    CompNode* other = dynamic_cast<CompNode*>(app->scene()->createNode("compNode", ""));
    ASSERT_NE(other, nullptr);
    app->scene()->setActiveComp(other);
    other->setTime(4);
    log.clear();

    // A folder that cannot be made: a file stands in its place.
    RenderSettings settings = sequence(7, 9);
    settings.fileName = "file/shot";
    EXPECT_EQ(render(settings), "");
    EXPECT_EQ(errors(), 1u);

    // Stopped by the user after the first frame.
    settings = sequence(7, 9);
    int completed = 0;
    EXPECT_EQ(render(settings,
                     [&] {
                         ++completed;
                         EXPECT_EQ(app->scene()->getComp(), comp);
                         EXPECT_TRUE(app->callbackManager()->signalsBlocked());
                         EXPECT_EQ(app->activity(), Api::Rendering);
                         app->setActivity(Api::RenderStopRequested);
                     }),
              "");
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.contains(spdlog::level::err, "Render stopped before frame 8."));

    // A render started inside a render is refused; the outer one goes on.
    log.clear();
    std::string inner = "not run";
    EXPECT_EQ(render(sequence(7, 7), [&] { inner = render(sequence(1, 1)); }), out.file("shot.0007.png"));
    EXPECT_EQ(inner, "");
    EXPECT_TRUE(log.contains(spdlog::level::err, "Render refused: a render is already running."));

    // With no composition active before, none is active after.
    app->scene()->setActiveComp(nullptr);
    EXPECT_EQ(render(sequence(7, 7)), out.file("shot.0007.png"));
    EXPECT_EQ(app->scene()->getComp(), nullptr);
    app->scene()->setActiveComp(other);

    EXPECT_EQ(comp->getTime(), 3);
    EXPECT_EQ(other->getTime(), 4);
    EXPECT_EQ(app->scene()->getComp(), other);
    EXPECT_FALSE(app->callbackManager()->signalsBlocked());
    EXPECT_EQ(app->activity(), Api::Idle);
}

} // namespace
