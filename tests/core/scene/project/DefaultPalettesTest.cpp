#include "core/scene/project/DefaultPalettes.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace fs = std::filesystem;
using orrery::test::readFile;
using orrery::test::TempDir;
using orrery::test::writeFile;

namespace {

class DefaultPalettesTest : public orrery::test::LogCaptureTest {
protected:
    TempDir dir;
    std::string folder = dir.file("Palettes/Library");
};

TEST_F(DefaultPalettesTest, FirstStartWritesTheTenPalettes) {
    orrery::saveDefaultPalettes(folder);
    struct Palette {
        const char* key;
        const char* name;
        std::vector<std::string> colours;
    };
    const Palette palettes[] = {
        {"orrery", "Orrery", {"#c8c8c8", "#ffffff", "#000000", "#4ffd7a", "#ffff00", "#ff24e0", "#6437ff"}},
        {"blueRed", "Blue Red", {"#021859", "#F2D9BB", "#F2B705", "#F2785C", "#F24C3D"}},
        {"pinkBlue", "Pink Blue", {"#D95B7D", "#F2ACC6", "#020F59", "#1755A6", "#3981BF"}},
        {"cool", "Cool", {"#011126", "#233240", "#324759", "#77828C", "#F2F2F2"}},
        {"earth", "Earth", {"#BFBFB0", "#595331", "#F2E6D0", "#D9A86C", "#A63737"}},
        {"sorbel", "Sorbel", {"#4982A6", "#D5D9BA", "#F2BF5E", "#BFAB99", "#D9695F"}},
        {"simple", "Simple", {"#0477BF", "#049DD9", "#92BF65", "#F2E744", "#F27405"}},
        {"warm", "Warm", {"#F2E8B6", "#F2BE5C", "#F28D35", "#F27127", "#D9583B"}},
        {"bright", "Bright", {"#A360BF", "#05C7F2", "#F2E205", "#F27405", "#F20505"}},
        {"blueGreen", "Blue Green", {"#012E40", "#014040", "#025949", "#038C65", "#03A66A"}},
    };
    EXPECT_EQ(TempDir::listing(folder), "blueGreen.pal blueRed.pal bright.pal cool.pal earth.pal orrery.pal "
                                        "pinkBlue.pal simple.pal sorbel.pal warm.pal");
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.key);
        const nlohmann::json file = nlohmann::json::parse(readFile(folder + "/" + p.key + ".pal"));
        EXPECT_EQ(file["name"], p.name);
        EXPECT_EQ(file["version"], 1.0);
        std::vector<std::string> colours;
        for (const nlohmann::json& swatch : file["colors"]) {
            EXPECT_EQ(swatch["swatchName"], swatch["color"]);
            colours.push_back(swatch["color"]);
        }
        EXPECT_EQ(colours, p.colours);
    }
    const std::string blueRed = readFile(folder + "/blueRed.pal");
    EXPECT_TRUE(blueRed.starts_with("{\n    \"colors\": [\n        {\n            \"color\": \"#021859\",\n"
                                    "            \"swatchName\": \"#021859\"\n        },"))
        << blueRed;
    EXPECT_TRUE(blueRed.ends_with("\n    ],\n    \"name\": \"Blue Red\",\n    \"version\": 1.0\n}"))
        << blueRed;
}

TEST_F(DefaultPalettesTest, LaterStartsOnlyBringBackTheFirst) {
    orrery::saveDefaultPalettes(folder);
    writeFile(folder + "/cool.pal", "edited");
    fs::remove(folder + "/warm.pal");
    fs::remove(folder + "/orrery.pal");
    orrery::saveDefaultPalettes(folder);
    EXPECT_TRUE(fs::exists(folder + "/orrery.pal"));
    EXPECT_FALSE(fs::exists(folder + "/warm.pal"));
    EXPECT_EQ(readFile(folder + "/cool.pal"), "edited");
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(DefaultPalettesTest, UnwritableFolderGivesALinePerFile) {
    writeFile(dir.file("Palettes"), "a file in the way");
    orrery::saveDefaultPalettes(folder);
    ASSERT_EQ(log.texts().size(), 10u);
    EXPECT_EQ(log.texts().front(), "Could not save palette, " + folder + "/orrery.pal.");
    EXPECT_EQ(log.lines().front().level, spdlog::level::debug);
}

} // namespace
