#include "core/render/RenderPath.h"
#include "core/render/RenderTokens.h"

#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::checkForToken;

TEST(RenderTokens, TablesHoldEveryToken) {
    EXPECT_EQ(orrery::allTokens().size(), 20u);
    EXPECT_EQ(orrery::allTokens().at("<Target>"), orrery::RenderTokens::CompositionName);
    EXPECT_EQ(orrery::allTokens().at("<Env:>"), orrery::RenderTokens::EnvironmentVariable);
    EXPECT_EQ(orrery::allTokens().count("<frame>"), 0u);
    ASSERT_EQ(orrery::defaultTokens().size(), 8u);
    EXPECT_EQ(orrery::defaultTokens()[3], (std::pair<std::string, std::string>{"<Frame>", "Frame Number"}));
    ASSERT_EQ(orrery::defaultDateTimeTokens().size(), 10u);
    EXPECT_EQ(orrery::defaultDateTimeTokens()[9].first, "<d>-<DD>-<m>");
    // Every offered token is known, apart from the composite row.
    for (const auto& [token, description] : orrery::defaultTokens()) {
        EXPECT_EQ(orrery::allTokens().count(token), 1u) << token;
    }
}

TEST(RenderTokens, CheckFindsWholeUnitsFromTheEnd) {
    struct Case {
        const char* token;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"<Frame>", "x<Frame>", true}, {"<Frame>", "x<Frame>>", false},
        {"<Frame>", "", false},        {"<Frame>", "<Frame>_a_<Scene>", true},
        {"<Frame>", "<frame>", false}, {"<X>", "<Env:<X>>", false},
        {"<X>>", "<Env:<X>>", true},   {"<Dynamic>", "out/<Dynamic>/x", true},
        {"<Dynamic>", "a>b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.token) + " in " + c.text);
        EXPECT_EQ(checkForToken(c.token, c.text), c.found);
    }
}

TEST(RenderPath, FilterAndFolderMoves) {
    EXPECT_EQ(orrery::filterFileName("a:b*c"), "a-bc");
    EXPECT_EQ(orrery::filterFileName("take:1?"), "take-1");
    EXPECT_EQ(orrery::filterFileName("<x>\"y\\z|"), "xyz");
    struct Case {
        const char* folder;
        const char* name;
        const char* movedFolder;
        const char* movedName;
    };
    const Case cases[] = {
        {"C:/out", "shots/a/name", "C:/out/shots/a", "name"},
        {"out", "name", "out", "name"},
        {"out", "a/", "out/a", ""},
        {"out", "a\\name", "out", "a\\name"},
        {"out", "a<%Y/%m>", "out/a<%Y", "%m>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = c.folder;
        std::string name = c.name;
        orrery::moveFoldersFromFileName(folder, name);
        EXPECT_EQ(folder, c.movedFolder);
        EXPECT_EQ(name, c.movedName);
    }
}

class RenderNodeFormats : public orrery::test::GraphTest {};

TEST_F(RenderNodeFormats, FollowTheRenderNodeType) {
    struct Case {
        const char* type;
        const char* format;
        bool oneFile;
    };
    const Case cases[] = {
        {"renderPNG", "png", false},
        {"renderJPEG", "jpeg", false},
        {"renderWebP", "webp", false},
        {"renderSVG", "svg", false},
        {"renderGIF", "gif", true},
        {"renderAPNG", "apng", true},
        {"renderProRes", "prores", true},
        {"renderWebM", "webm", true},
        {"renderMP4", "mp4", true},
        {"renderLottie", "lottie", true},
        {"renderSpriteSheet", "spriteSheet", true},
        {"renderPNGs", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        define(c.type, {});
        const auto node = create(c.type);
        EXPECT_EQ(orrery::getFormatForRenderNode(node.get()), c.format);
        EXPECT_EQ(orrery::isOneFileFormat(c.format), c.oneFile);
    }
    EXPECT_EQ(orrery::getFormatForRenderNode(nullptr), "");
}

} // namespace
