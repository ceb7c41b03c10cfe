#include "core/scene/s11n/File.h"

#include "core/scene/s11n/Asset.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"
#include "tests/core/scene/s11n/SceneFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using orrery::test::sceneFile;
using orrery::test::sceneJson;

TEST(SceneFile, AnythingButAnObjectDecodesToDefaults) {
    for (const json& input : {json::object(), json(nullptr), json::array({1, 2}), json("scene"), json(3)}) {
        SCOPED_TRACE(input.dump());
        const s11n::File file = s11n::File::decode(input);
        EXPECT_TRUE(file.resourceType.empty() && file.version.empty() && file.activeComp.empty());
        EXPECT_TRUE(file.nodes.empty() && file.nodeMeta.empty() && file.connections.empty());
        EXPECT_TRUE(file.assets.empty() && file.tags.empty() && file.controlCenter.empty());
        EXPECT_TRUE(file.rulers.groups.empty());
        EXPECT_FALSE(file.sessionId.has_value());
        EXPECT_EQ(file.backgroundMode, 0);
        EXPECT_FALSE(file.timelineMarkers.enableBeatMarkers);
        EXPECT_EQ(file.timelineMarkers.bpm, 60.0);
        EXPECT_EQ(file.timelineMarkers.beatOffset, 0.0);
        EXPECT_EQ(file.timelineMarkers.beatBars, 4);
    }
}

TEST(SceneFile, DefaultRecordWritesOnlyTheKeysAlwaysPresent) {
    EXPECT_EQ(s11n::File().encode(), json::parse(R"({"activeComp": "", "resourceType": "", "version": "",
        "other": {"viewport": {"backgroundMode": 0, "rulers": {}}}})"));
}

TEST(SceneFile, CurrentSceneDecodesIntoItsRecords) {
    s11n::File file = sceneFile("current-two-layers.orr");
    EXPECT_EQ(file.resourceType, "orrery.scenefile");
    EXPECT_EQ(file.version, "1.0.40");
    EXPECT_EQ(file.activeComp, "compNode#1");
    ASSERT_EQ(file.nodes.size(), 4u);

    const s11n::Node& comp = file.nodes[0];
    EXPECT_EQ(comp.nodeType, "compNode");
    EXPECT_EQ(comp.attributes.at("fps").value.as<double>(), 30.0);
    const s11n::Attribute& resolution = comp.attributes.at("resolution");
    EXPECT_EQ(resolution.value.as<num2<int>>(), (num2<int>{1920, 1080}));
    EXPECT_TRUE(resolution.locked);
    EXPECT_NEAR(resolution.aspectRatio, 16.0 / 9.0, 1e-15);

    const s11n::Node& rectangle = file.nodes[1];
    EXPECT_EQ(rectangle.contextFilter, (std::unordered_set<int32_t>{3}));
    EXPECT_EQ(rectangle.hierarchyOffset, 12.5);
    EXPECT_FALSE(rectangle.alias.has_value());
    const s11n::ChildExpression& doubled = rectangle.attributes.at("dimensions").childExprs.at("x");
    EXPECT_EQ(doubled.expression, "value * 2");
    EXPECT_FALSE(doubled.expressionEnabled);

    const s11n::Node& ellipse = file.nodes[2];
    EXPECT_EQ(ellipse.alias, "rectangleShape#1");
    const std::vector<s11n::Attribute>& deformers = ellipse.attributes.at("deformers").list;
    ASSERT_EQ(deformers.size(), 3u);
    EXPECT_EQ(deformers[0].instanceName, "Bend");
    EXPECT_EQ(deformers[0].value.handler()->typeName(), "nodeId");
    EXPECT_FALSE(deformers[1].value.isValid());
    EXPECT_TRUE(deformers[2].isAliasActive && deformers[2].compConnectIgnored);
    EXPECT_EQ(deformers[2].expression, "index * 10");
    EXPECT_EQ(ellipse.attributes.at("fill").compound.at("opacity").value.as<double>(), 0.5);

    EXPECT_EQ(orrery::test::childrenOf(file, "compNode#1"),
              (std::vector<std::string>{"rectangleShape#1", "ellipseShape#1"}));
    EXPECT_EQ(orrery::test::connectionTexts(file)[2], "animationCurve#1.out -> rectangleShape#1.position.x");
    ASSERT_EQ(file.assets.size(), 2u);
    EXPECT_EQ(file.assets[0].data, json({{"filePath", "@project/footage/clouds.png"}}));
    EXPECT_TRUE(file.assets[1].data.is_null());
    ASSERT_EQ(file.tags.size(), 1u);
    ASSERT_EQ(file.tags[0].children.size(), 1u);
    EXPECT_EQ(file.tags[0].children[0].fullPath, "Characters/Hero");
    EXPECT_EQ(file.tags[0].children[0].nodeIds, (std::vector<std::string>{"ellipseShape#1"}));
    const std::vector<AttributePath>& shown = file.controlCenter.at("compNode#1").paths;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], AttributePath("ellipseShape#1", "fill.color"));
    EXPECT_EQ(file.rulers.groups.at("compNode#1").vertical, (std::vector<double>{-40.0, 300.0}));
    EXPECT_EQ(file.backgroundMode, 1);
}

TEST(SceneFile, CurrentSceneEncodesToTheSameText) {
    // The fixture is written as the library prints: keys sorted, four spaces.
    const std::string text = orrery::test::readFile(orrery::test::dataPath("scene/current-two-layers.orr"));
    EXPECT_EQ(sceneFile("current-two-layers.orr").encode().dump(4) + "\n", text);
}

TEST(SceneFile, MistypedKeysKeepTheirDefaults) {
    const s11n::File file = sceneFile("malformed-kinds.orr");
    EXPECT_TRUE(file.resourceType.empty() && file.version.empty() && file.activeComp.empty());
    EXPECT_FALSE(file.sessionId.has_value());
    EXPECT_TRUE(file.nodes.empty());
    EXPECT_TRUE(file.controlCenter.empty());
    EXPECT_TRUE(file.rulers.groups.empty());
    EXPECT_EQ(file.backgroundMode, 0);
    ASSERT_EQ(file.connections.size(), 1u);
    EXPECT_EQ(file.connections[0].from, "");
    EXPECT_EQ(file.connections[0].to, "ellipseShape#1.time");
    ASSERT_EQ(file.assets.size(), 1u);
    EXPECT_EQ(file.assets[0].nodeId, "");
    EXPECT_EQ(file.assets[0].data, json::array({1, 2}));
    ASSERT_EQ(file.nodeMeta.size(), 1u);
    EXPECT_EQ(file.nodeMeta[0].children, (std::vector<std::string>{"ellipseShape#1", "ellipseShape#2"}));
    ASSERT_EQ(file.tags.size(), 1u);
    EXPECT_EQ(file.tags[0].name, "");
    ASSERT_EQ(file.tags[0].children.size(), 1u);
    EXPECT_EQ(file.tags[0].children[0].fullPath, "");
    EXPECT_FALSE(file.timelineMarkers.enableBeatMarkers);
    EXPECT_EQ(file.timelineMarkers.bpm, 60.0);
    EXPECT_EQ(file.timelineMarkers.beatBars, 4);
}

TEST(SceneFile, NumbersAreReadAsTheirKeysAllow) {
    struct Case {
        const char* text;
        std::optional<uint32_t> sessionId;
        double bpm;
        double beatOffset;
        int32_t beatBars;
        int32_t backgroundMode;
    };
    const Case cases[] = {
        {R"({"sessionId": 7.9})", 7u, 60.0, 0.0, 4, 0},
        {R"({"sessionId": "7"})", std::nullopt, 60.0, 0.0, 4, 0},
        {R"({"sessionId": 4294967296})", 0u, 60.0, 0.0, 4, 0},
        {R"({"sessionId": -1})", 4294967295u, 60.0, 0.0, 4, 0},
        {R"({"sessionId": 1e300})", 0u, 60.0, 0.0, 4, 0},
        {R"({"timelineMarkers": {"bpm": 120, "beatOffset": 2, "beatBars": 3.0}})", std::nullopt, 60.0, 0.0, 4,
         0},
        {R"({"timelineMarkers": {"bpm": 120.0, "beatOffset": 2.5, "beatBars": 3}})", std::nullopt, 120.0, 2.5,
         3, 0},
        {R"({"other": {"viewport": {"backgroundMode": 2.9}}})", std::nullopt, 60.0, 0.0, 4, 2},
        {R"({"other": {"viewport": {"backgroundMode": true}}})", std::nullopt, 60.0, 0.0, 4, 0},
        {R"({"other": {"backgroundMode": 2}})", std::nullopt, 60.0, 0.0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const s11n::File file = orrery::test::fileFromText(c.text);
        EXPECT_EQ(file.sessionId, c.sessionId);
        EXPECT_EQ(file.timelineMarkers.bpm, c.bpm);
        EXPECT_EQ(file.timelineMarkers.beatOffset, c.beatOffset);
        EXPECT_EQ(file.timelineMarkers.beatBars, c.beatBars);
        EXPECT_EQ(file.backgroundMode, c.backgroundMode);
    }
}

TEST(SceneFile, ListsTakeOnlyObjectElements) {
    const s11n::File file = orrery::test::fileFromText(
        R"({"nodes": [3, "node", {"nodeId": "a#1"}], "connections": {"c": {"from": "a#1.out", "to": "b#1.in"}}})");
    ASSERT_EQ(file.nodes.size(), 1u);
    EXPECT_EQ(file.nodes[0].nodeId, "a#1");
    EXPECT_TRUE(file.connections.empty());
}

TEST(SceneFile, GuidePositionsComeBackWhole) {
    const s11n::RulerGuides guides = s11n::RulerGuides::decode(
        json::parse(R"({"comp": {"horizontal": [10.7, "x", -2.5]}, "other": 4, "third": {"vertical": 5}})"));
    ASSERT_EQ(guides.groups.size(), 3u);
    EXPECT_EQ(guides.groups.at("comp").horizontal, (std::vector<double>{10.0, -2.0}));
    EXPECT_TRUE(guides.groups.at("comp").vertical.empty());
    EXPECT_TRUE(guides.groups.at("other").horizontal.empty() && guides.groups.at("other").vertical.empty());
    EXPECT_TRUE(guides.groups.at("third").vertical.empty());
    EXPECT_EQ(guides.encode(), json::parse(R"({"comp": {"horizontal": [10.0, -2.0], "vertical": []},
        "other": {"horizontal": [], "vertical": []}, "third": {"horizontal": [], "vertical": []}})"));
}

TEST(SceneFile, ControlCentrePathsSplitAtTheFirstDot) {
    const s11n::ControlCenter center = s11n::ControlCenter::decode(
        json::parse(R"([{"path": "shape#1.position.x"}, 4, {"path": "comp#1"}, {"path": 7}])"));
    const std::vector<AttributePath> expected = {
        {"shape#1", "position.x"}, {"", ""}, {"comp#1", ""}, {"", ""}};
    EXPECT_EQ(center.paths, expected);
    EXPECT_TRUE(s11n::ControlCenter::decode(json::parse(R"({"path": "a#1.b"})")).paths.empty());
    EXPECT_EQ(center.encode()[0], json({{"path", "shape#1.position.x"}}));
}

TEST(SceneFile, TagListsAreReadWithoutCheckingTheirKind) {
    const s11n::Tag tag =
        s11n::Tag::decode(json::parse(R"({"name": "T", "children": "x", "nodeIds": "a#1"})"));
    ASSERT_EQ(tag.children.size(), 1u);
    EXPECT_EQ(tag.children[0].name, "");
    EXPECT_EQ(tag.nodeIds, (std::vector<std::string>{"a#1"}));
    const s11n::Tag bare{"T", "T", {}, {}};
    EXPECT_EQ(bare.encode(), json({{"fullPath", "T"}, {"name", "T"}}));
}

TEST(SceneFile, TypeErrorsOfNestedRecordsLeaveTheDecode) {
    struct Case {
        const char* fixture;
        const char* message;
    };
    const Case cases[] = {
        {"malformed-tag-node-ids.orr", "type must be string, but is number"},
        {"malformed-child-exprs.orr", "type must be string, but is number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        try {
            sceneFile(c.fixture);
            ADD_FAILURE() << "decoded";
        } catch (const json::type_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(sceneJson("truncated.orr").is_discarded());
}

TEST(SceneFile, RoundTripKeepsRecordsButNotTimelineMarkers) {
    s11n::File file = sceneFile("v1.0.18-keyframes.orr");
    EXPECT_TRUE(file.timelineMarkers.enableBeatMarkers);
    file.sessionId = 42;
    file.rulers.groups["comp"].horizontal = {12.75};
    const json encoded = file.encode();
    EXPECT_FALSE(encoded.contains("timelineMarkers"));
    const s11n::File decoded = s11n::File::decode(encoded);
    EXPECT_EQ(decoded.sessionId, 42u);
    EXPECT_FALSE(decoded.timelineMarkers.enableBeatMarkers);
    EXPECT_EQ(decoded.rulers.groups.at("comp").horizontal, (std::vector<double>{12.0}));
    file.rulers.groups["comp"].horizontal = {12.0};
    EXPECT_EQ(decoded.encode(), file.encode());
}

TEST(SceneFile, FragmentsNameTheirAction) {
    struct Case {
        int action;
        const char* resourceType;
    };
    const Case cases[] = {
        {0, "orrery.component.export"},    {1, "orrery.component.unknown"},
        {2, "orrery.component.cut"},       {3, "orrery.component.copy"},
        {4, "orrery.component.unknown"},   {5, "orrery.component.pastespecial"},
        {6, "orrery.component.duplicate"}, {7, "orrery.component.unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(s11n::resourceTypeFor(static_cast<s11n::SerializeAction>(c.action)), c.resourceType);
    }
}

} // namespace
