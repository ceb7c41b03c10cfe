#include "core/values/handlers/AnimationHandlers.h"
#include "tests/core/values/handlers/JsonFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using nlohmann::json;
using orrery::KeyInterpolationType;
using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::Point;
using orrery::test::failedRead;
using orrery::test::readInPlace;
using orrery::test::readInto;
using orrery::test::valueFixture;
using orrery::test::written;

KeyData key(double value, KeyInterpolationType interpolation = KeyInterpolationType::Linear) {
    KeyData k(true);
    k.numValue = value;
    k.interpolation = interpolation;
    return k;
}

KeyData pathKey() {
    KeyData k(false);
    k.numValue = 1.5;
    Contour contour;
    contour.setClosed(true);
    contour.addPoint(Point(num2<double>{1, 2}));
    k.pathValue.addContour(contour);
    k.color = Color{0xffff0000u};
    k.interpolation = KeyInterpolationType::Step;
    k.easing = static_cast<orrery::EasingMode>(3);
    k.exprEasing = "t*t";
    return k;
}

TEST(KeyEncoding, WritesOnlyWhatDiffersFromANewKey) {
    KeyData faint(true);
    faint.color = Color{0x0aff0000u};
    const struct {
        const char* name;
        KeyData key;
        const char* fixture;
    } cases[] = {
        {"new numeric key", KeyData(true), "keyframe/new.json"},
        {"bezier key writes its handles", key(0.0, KeyInterpolationType::Bezier), "keyframe/bezier.json"},
        {"path key with colour, easing and expression", pathKey(), "keyframe/path-key.json"},
        {"colour with alpha below 16 keeps eight digits", faint, "keyframe/faint-colour.json"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(written(Var(test.key)), valueFixture(test.fixture).dump());
    }
}

TEST(KeyEncoding, ReadFillsWhatTheDocumentNames) {
    KeyData pathStart = pathKey();
    const struct {
        const char* name;
        json document;
        KeyData start;
        std::function<void(const KeyData&)> check;
    } cases[] = {
        {"stored path key reads back", valueFixture("keyframe/path-key.json"), KeyData(true),
         [](const KeyData& k) {
             EXPECT_FALSE(k.isNumeric);
             EXPECT_EQ(k.pathValue.pointCount(), 1u);
             EXPECT_EQ(written(Var(k)), valueFixture("keyframe/path-key.json").dump());
         }},
        {"bezier key", valueFixture("keyframe/bezier.json"), key(7.0),
         [](const KeyData& k) { EXPECT_TRUE(k == key(0.0, KeyInterpolationType::Bezier)); }},
        {"faint colour", valueFixture("keyframe/faint-colour.json"), KeyData(true),
         [](const KeyData& k) { EXPECT_EQ(k.color, Color{0x0aff0000u}); }},
        {"older value name", json{{"value", 3}}, KeyData(true),
         [](const KeyData& k) { EXPECT_DOUBLE_EQ(k.numValue, 3.0); }},
        {"numValue wins over value", json{{"value", 3}, {"numValue", 4}}, KeyData(true),
         [](const KeyData& k) { EXPECT_DOUBLE_EQ(k.numValue, 4.0); }},
        {"a document without a path makes a numeric key and keeps the path", json{{"numValue", 1}}, pathStart,
         [](const KeyData& k) {
             EXPECT_TRUE(k.isNumeric);
             EXPECT_EQ(k.pathValue.pointCount(), 1u);
             EXPECT_EQ(k.interpolation, KeyInterpolationType::Step);
         }},
        {"null changes only the numeric flag", json(), pathStart,
         [](const KeyData& k) {
             EXPECT_TRUE(k.isNumeric);
             EXPECT_DOUBLE_EQ(k.numValue, 1.5);
         }},
        {"unknown colour text is black", json{{"color", "not a colour"}}, KeyData(true),
         [](const KeyData& k) { EXPECT_EQ(k.color, Color{0xff000000u}); }},
        {"interpolation from a boolean, handles from pairs",
         json{{"interpolation", true}, {"rightBez", {1, 2}}, {"leftBez", "x"}}, KeyData(true),
         [](const KeyData& k) {
             EXPECT_EQ(k.interpolation, KeyInterpolationType::Linear);
             EXPECT_EQ(k.rightBez, (num2<double>{1, 2}));
             EXPECT_EQ(k.leftBez, (num2<double>{-5, 0}));
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.check(readInto(test.document, test.start));
    }
}

TEST(KeyEncoding, WrongTypesRaiseTheLibraryErrorAfterTheMembersBefore) {
    const struct {
        const char* name;
        json document;
        const char* message;
    } cases[] = {
        {"locked as a number", {{"numValue", 2}, {"locked", 1}}, "type must be boolean, but is number"},
        {"value as a boolean", {{"numValue", 2}, {"value", true}}, "type must be number, but is boolean"},
        {"interpolation as text",
         {{"numValue", 2}, {"interpolation", "0"}},
         "type must be number, but is string"},
        {"colour as a number", {{"numValue", 2}, {"color", 5}}, "type must be string, but is number"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        KeyData k(true);
        EXPECT_NE(failedRead(test.document, k).find(test.message), std::string::npos);
        // "numValue" is read before every member that fails here but "value".
        if (!test.document.contains("value"))
            EXPECT_DOUBLE_EQ(k.numValue, 2.0);
    }
}

TEST(KeyEncoding, KeysDifferingOnlyInTheirIndexAreEqual) {
    const Var a(key(1.0));
    EXPECT_TRUE(a.handler()->equals(a, Var(key(1.0))));
    EXPECT_FALSE(a.handler()->equals(a, Var(key(2.0))));
}

NumericKeyframeLayer numericLayer() {
    NumericKeyframeLayer layer;
    layer.emplace(10, key(2.0, KeyInterpolationType::Step));
    layer.emplace(-3, key(1.0));
    return layer;
}

TEST(AnimationLayerEncoding, WritesEntriesInFrameOrder) {
    LegacyAnimationLayerData legacy;
    legacy.keys = numericLayer();
    EXPECT_EQ(written(Var(numericLayer())), valueFixture("animationlayer/numeric.json").dump());
    EXPECT_EQ(written(Var(legacy)), valueFixture("animationlayer/legacy.json").dump());
    EXPECT_EQ(written(Var(NumericKeyframeLayer())), "[]");
    EXPECT_EQ(written(Var(LegacyAnimationLayerData())), R"({"keyframes":[]})");
}

TEST(AnimationLayerEncoding, ReadAddsKeysAndReplacesThoseAtTheFramesRead) {
    const auto values = [](const NumericKeyframeLayer& layer) {
        std::map<int32_t, double> result;
        for (const auto& [frame, k] : layer)
            result[frame] = k.numValue;
        return result;
    };
    NumericKeyframeLayer existing;
    existing.emplace(10, key(9.0));
    existing.emplace(20, key(8.0));
    const struct {
        const char* name;
        json document;
        NumericKeyframeLayer start;
        std::map<int32_t, double> expected;
    } cases[] = {
        {"stored layer", valueFixture("animationlayer/numeric.json"), {}, {{-3, 1.0}, {10, 2.0}}},
        {"adds to the layer",
         valueFixture("animationlayer/numeric.json"),
         existing,
         {{-3, 1.0}, {10, 2.0}, {20, 8.0}}},
        {"the last of one frame stands",
         json::parse(
             R"([{"frame": 5, "keyData": {"numValue": 1}}, {"frame": 5, "keyData": {"numValue": 2}}])"),
         {},
         {{5, 2.0}}},
        {"no frame is frame 0",
         json::parse(R"([{"frame": 4, "keyData": {"numValue": 1}}, {"keyData": {"numValue": 2}}])"),
         {},
         {{0, 2.0}, {4, 1.0}}},
        {"frames truncated and from booleans",
         json::parse(R"([{"frame": 2.9}, {"frame": true}, {"frame": -1.5}])"),
         {},
         {{-1, 0.0}, {1, 0.0}, {2, 0.0}}},
        {"a lone entry is walked as its members",
         json::parse(R"({"frame": 3, "keyData": {"numValue": 7}})"),
         {},
         {{0, 0.0}}},
        {"empty array", json::array(), existing, {{10, 9.0}, {20, 8.0}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(values(readInto(test.document, test.start)), test.expected);
    }
    EXPECT_EQ(
        readInto<NumericKeyframeLayer>(valueFixture("animationlayer/numeric.json")).at(10).interpolation,
        KeyInterpolationType::Step);

    LegacyAnimationLayerData legacy;
    legacy.keys = existing;
    readInPlace(valueFixture("animationlayer/legacy.json"), legacy);
    EXPECT_EQ(values(legacy.keys), (std::map<int32_t, double>{{-3, 1.0}, {10, 2.0}, {20, 8.0}}));
    readInPlace(valueFixture("animationlayer/numeric.json"), legacy);
    EXPECT_EQ(legacy.keys.size(), 3u);

    NumericKeyframeLayer partial;
    EXPECT_NE(failedRead(json::parse(R"([{"frame": 1}, {"frame": "2"}, {"frame": 3}])"), partial)
                  .find("type must be number, but is string"),
              std::string::npos);
    EXPECT_EQ(values(partial), (std::map<int32_t, double>{{1, 0.0}}));
}

TEST(AnimationLayerEncoding, ComparisonAndTheLegacyLayerChild) {
    const Var numeric(numericLayer());
    EXPECT_TRUE(numeric.handler()->equals(numeric, Var(numericLayer())));
    NumericKeyframeLayer moved = numericLayer();
    moved.emplace(11, key(0.0));
    EXPECT_FALSE(numeric.handler()->equals(numeric, Var(moved)));
    const Var legacy{LegacyAnimationLayerData()};
    EXPECT_FALSE(legacy.handler()->equals(legacy, Var(LegacyAnimationLayerData())));

    const VarHandler& handler = *legacy.handler();
    EXPECT_EQ(handler.childCount(legacy), 1u);
    EXPECT_EQ(handler.nameOfChild(0), "layer");
    EXPECT_EQ(handler.nameOfChild(1), "");
    EXPECT_EQ(handler.childType(0), "nodeId");

    NodeBase* const node = reinterpret_cast<NodeBase*>(0x1000);
    LegacyAnimationLayerData data;
    Var parent(&data);
    Var child(NodeId{node});
    handler.childToParent(child, parent, 0);
    EXPECT_EQ(data.layer.node, node);
    Var other(NodeId{});
    handler.childToParent(other, parent, 1);
    EXPECT_EQ(data.layer.node, node);
    Var out(NodeId{});
    handler.parentToChild(parent, out, 1);
    EXPECT_EQ(out.as<NodeId>().node, nullptr);
    handler.parentToChild(parent, out, 0);
    EXPECT_EQ(out.as<NodeId>().node, node);
}

} // namespace
