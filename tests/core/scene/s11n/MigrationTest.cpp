#include "core/scene/s11n/Migration.h"
#include "core/scene/Scene.h"
#include "core/scene/s11n/File.h"
#include "tests/core/scene/SceneTestSupport.h"
#include "tests/core/scene/s11n/SceneFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using orrery::test::connectionTexts;
using orrery::test::nodeById;

s11n::File lateSteps(const std::string& version) {
    s11n::File file = orrery::test::sceneFile("late-steps.orr");
    file.version = version;
    return file;
}

bool has(s11n::File& file, const std::string& node, const std::string& attr) {
    return nodeById(file, node).attributes.count(attr) != 0;
}

Var valueOf(s11n::File& file, const std::string& node, const std::string& attr) {
    const auto& attributes = nodeById(file, node).attributes;
    const auto found = attributes.find(attr);
    return found == attributes.end() ? Var() : found->second.value;
}

class MigrationTest : public ::testing::Test {
protected:
    orrery::test::SceneTypes types;
};

TEST_F(MigrationTest, CurrentAndNewerFilesPassUnchanged) {
    for (const char* version : {"1.0.39", "1.0.40", "1.1.0"}) {
        SCOPED_TRACE(version);
        s11n::File file = lateSteps(version);
        nlohmann::json before = file.encode();
        Scene::preprocessFile(file);
        EXPECT_TRUE(file.migrated);
        // Encoded, a migrated record names at least the current version.
        if (std::string(version) == "1.0.39")
            before["version"] = "1.0.40";
        EXPECT_EQ(file.encode(), before);
    }
}

TEST_F(MigrationTest, StepsRunBelowTheirThresholds) {
    struct Case {
        const char* version;
        bool ditheringMode;   // "1.0.25"
        bool ditheringLegacy; // "1.0.26"
        bool halftoneRenamed; // "1.0.26"
        bool rotationMoved;   // "1.0.28"
        bool legacyConstrain; // "1.0.30"
        bool blendModes;      // "1.0.37"
        bool declarations;    // "1.0.39"
    };
    const Case cases[] = {
        {"1.0.24", true, true, true, true, true, true, true},
        {"1.0.25", false, true, true, true, true, true, true},
        {"1.0.26", false, false, false, true, true, true, true},
        {"1.0.29", false, false, false, false, true, true, true},
        {"1.0.36", false, false, false, false, false, true, true},
        {"1.0.38", false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        s11n::File file = lateSteps(c.version);
        Scene::preprocessFile(file);
        EXPECT_EQ(has(file, "ditheringFilter#1", "mode"), c.ditheringMode);
        EXPECT_EQ(has(file, "ditheringFilter#2", "legacy"), c.ditheringLegacy);
        EXPECT_EQ(has(file, "gradientShader#1", "premultiply"), c.ditheringLegacy);
        const bool renamed = std::any_of(file.nodes.begin(), file.nodes.end(), [](const s11n::Node& node) {
            return node.nodeId == "halftoneLegacyFilter#1";
        });
        EXPECT_EQ(renamed, c.halftoneRenamed);
        EXPECT_EQ(has(file, "rectangleShape#1", "rotation.z"), c.rotationMoved);
        EXPECT_EQ(has(file, "animationCurve#1", "legacyConstrain"), c.legacyConstrain);
        EXPECT_EQ(has(file, "sharpenFilter#1", "blendMode"), c.blendModes);
        EXPECT_EQ(valueOf(file, "javaScript#1", "expression").as<std::string>().starts_with("var letter"),
                  c.declarations);
    }
}

TEST_F(MigrationTest, LateStepsRewriteTheirRecords) {
    s11n::File file = lateSteps("1.0.24");
    Scene::preprocessFile(file);
    EXPECT_EQ(valueOf(file, "ditheringFilter#1", "mode").as<int>(), 2);
    EXPECT_FALSE(has(file, "ditheringFilter#2", "mode"));
    EXPECT_TRUE(valueOf(file, "ditheringFilter#2", "legacy").as<bool>());
    EXPECT_FALSE(valueOf(file, "gradientShader#1", "premultiply").as<bool>());
    EXPECT_EQ(valueOf(file, "invert#1", "blendMode").as<int>(), 7);
    EXPECT_EQ(valueOf(file, "sharpenFilter#1", "blendMode").as<int>(), 3);
    EXPECT_TRUE(has(file, "autoCrop#1", "alignX"));

    // A double rotation of a transform type moves to z with its record; connections follow for every
    // transform node, not for unknown types.
    EXPECT_FALSE(has(file, "rectangleShape#1", "rotation"));
    EXPECT_TRUE(nodeById(file, "rectangleShape#1").attributes.at("rotation.z").locked);
    EXPECT_EQ(valueOf(file, "rectangleShape#1", "rotation.z").as<double>(), 30.0);
    EXPECT_EQ(valueOf(file, "rectangleShape#2", "rotation").as<std::string>(), "tilted");
    EXPECT_TRUE(has(file, "mystery#1", "rotation"));
    EXPECT_EQ(connectionTexts(file), (std::vector<std::string>{
                                         "compNode#1.time -> rectangleShape#1.rotation.z",
                                         "rectangleShape#1.rotation.z -> rectangleShape#2.rotation.z",
                                         "rectangleShape#1.rotation.z -> mystery#1.rotation",
                                     }));

    EXPECT_EQ(valueOf(file, "javaScript#1", "expression").as<std::string>(),
              "var letter = 1; var x = letter; // mesh.points");
    EXPECT_TRUE(valueOf(file, "javaScript#1", "legacyPerformance").as<bool>());
    EXPECT_EQ(valueOf(file, "javaScriptDeformer#1", "expression").as<std::string>(),
              "var p = def.points; meshes.length");
    EXPECT_TRUE(valueOf(file, "javaScriptDeformer#1", "legacyPerformance").as<bool>());
}

TEST_F(MigrationTest, ARecordIsMigratedOnce) {
    s11n::File file = lateSteps("");
    Scene::preprocessFile(file);
    Scene::preprocessFile(file);
    EXPECT_EQ(valueOf(file, "arcShape#1", "startAngle").as<double>(), -90.0);
    EXPECT_EQ(valueOf(file, "pathDistribution#1", "length").as<double>(), 200.0);
    // Encoded, the migrated record no longer claims its old version; in memory it keeps it.
    EXPECT_EQ(file.version, "");
    EXPECT_EQ(file.encode()["version"], "1.0.40");
    s11n::File copy = file;
    orrery::migrateFile(copy);
    EXPECT_EQ(valueOf(copy, "arcShape#1", "startAngle").as<double>(), -90.0);
    EXPECT_FALSE(s11n::File::decode(file.encode()).migrated);
}

TEST_F(MigrationTest, OnlyTheStepsAboveTheVersionRun) {
    struct Case {
        const char* version;
        bool angles;   // "1.0.14"
        bool defaults; // "1.0.15"
    };
    const Case cases[] = {{"1.0.13", true, true},
                          {"1.0.14", false, true},
                          {"1.0.15", false, false},
                          {"1.0", true, true},
                          {"1.0.5-beta", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        s11n::File file = lateSteps(c.version);
        Scene::preprocessFile(file);
        EXPECT_EQ(has(file, "arcShape#1", "startAngle"), c.angles);
        EXPECT_EQ(has(file, "cogwheelShape#1", "radius"), c.defaults);
    }
}

} // namespace
