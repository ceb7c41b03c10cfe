#include "core/scene/s11n/AttributeConversions.h"

#include "core/util/NumericKeyframeLayer.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"
#include "tests/core/scene/ShippedDefinitions.h"
#include "tests/core/scene/s11n/SceneFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using nlohmann::json;
using orrery::test::childrenOf;
using orrery::test::connectionTexts;
using orrery::test::nodeById;

// Runs the conversions of the files older than threshold, as migration does.
void convert(s11n::File& file, const std::string& threshold) {
    for (const orrery::AttributeConversion& conversion : orrery::attributeConversions(file)) {
        if (conversion.threshold == threshold)
            orrery::migrateAttributeValue(file, conversion.nodeType, conversion.attrId, conversion.oldDefault,
                                          conversion.convertValue, conversion.convertKeyframe,
                                          conversion.convertDriven);
    }
}

double valueOf(s11n::File& file, const std::string& id, const std::string& attrId) {
    return nodeById(file, id).attributes.at(attrId).value.as<double>();
}

std::vector<double> keyValues(const s11n::Attribute& layer) {
    std::vector<double> values;
    for (const auto& [frame, key] : layer.compound.at("data").value.as<NumericKeyframeLayer>())
        values.push_back(key.numValue);
    return values;
}

// A "1.0.13" file with arcs and radial wipes whose angles are stored, keyframed and driven by nodes.
class AttributeConversions : public orrery::test::LogCaptureTest {
protected:
    orrery::test::ShippedDefinitions definitions;
    s11n::File file = orrery::test::sceneFile("v1.0.13-angles.orr");
};

TEST_F(AttributeConversions, StoredAndDefaultAnglesTakeTheNewConvention) {
    convert(file, "1.0.14");
    struct Case {
        std::string id;
        std::string attrId;
        double value;
    };
    const Case cases[] = {
        {"arcShape#1", "startAngle", -45.0},   {"arcShape#1", "endAngle", -270.0},
        {"arcShape#2", "startAngle", -10.0},   {"arcShape#2", "endAngle", -200.0},
        {"arcShape#3", "startAngle", -90.0},   {"arcShape#3", "endAngle", -270.0},
        {"radialWipe#1", "startAngle", -90.0}, {"radialWipe#2", "startAngle", 30.0},
        {"radialWipe#3", "startAngle", -90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + "." + c.attrId);
        EXPECT_EQ(valueOf(file, c.id, c.attrId), c.value);
    }
    EXPECT_TRUE(nodeById(file, "arcShape#1").attributes.at("startAngle").locked);

    // Every node that lacked the attribute got its own copy of the default.
    nodeById(file, "arcShape#1").attributes.at("endAngle").value.set_value<double>(5.0);
    EXPECT_EQ(valueOf(file, "arcShape#3", "endAngle"), -270.0);

    // The curve that animates an arc's start angle has its first layer converted; the second stays.
    const std::vector<s11n::Attribute>& layers =
        nodeById(file, "animationCurve#1").attributes.at("animationLayers").list;
    EXPECT_EQ(keyValues(layers[0]), (std::vector<double>{-0.0, -45.0}));
    EXPECT_TRUE(std::signbit(keyValues(layers[0])[0]));
    EXPECT_EQ(keyValues(layers[1]), (std::vector<double>{30.0}));
}

TEST_F(AttributeConversions, DrivenAnglesGetACompatibilityMathNode) {
    convert(file, "1.0.14");
    // math#1 and math#3 were in the file: the first new node skips the taken math#3.
    const std::vector<std::string> connections = {
        "animationCurve#1.out -> arcShape#2.startAngle",
        "math#1.out -> math#4.second",
        "math#3.out -> math#5.second",
        "math#1.out -> math#5.second",
        "math#3.out -> arcShape#1.startAngle.x",
        "math#4.id -> arcShape#3.endAngle",
        "math#5.id -> radialWipe#3.startAngle",
    };
    EXPECT_EQ(connectionTexts(file), connections);

    const json expectedMath = json::parse(R"({"nodeType": "math", "attributes": {
        "first": {"value": -1.0, "varType": "double"}, "operation": {"value": 2, "varType": "enum"},
        "niceName": {"value": "Compatibility", "varType": "string"}}})");
    json arcMath = nodeById(file, "math#4").encode();
    arcMath.erase("nodeId");
    EXPECT_EQ(arcMath, expectedMath);
    // Addition is the operation's default, which a saved node leaves out.
    EXPECT_EQ(nodeById(file, "math#5").encode()["attributes"], json::parse(R"({
        "first": {"value": -90.0, "varType": "double"}, "niceName": {"value": "Compatibility", "varType": "string"}})"));

    // The arc's parent is group#1 under compNode#1, so the node joins compNode#1; the wipe's parent
    // has no parent, so its node joins no entry.
    EXPECT_EQ(childrenOf(file, "compNode#1").back(), "math#4");
    for (const s11n::NodeMeta& meta : file.nodeMeta)
        EXPECT_EQ(std::count(meta.children.begin(), meta.children.end(), "math#5"), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AttributeConversions, OldDefaultsBecomeExplicit) {
    convert(file, "1.0.15");
    const json rectangle = nodeById(file, "rectangleShape#1").encode()["attributes"];
    EXPECT_EQ(rectangle,
              json::parse(R"({"dimensions": {"value": {"x": 100.0, "y": 100.0}, "varType": "double2"}})"));
    EXPECT_EQ(nodeById(file, "rectangleShape#2").attributes.at("dimensions").value.as<num2<double>>(),
              (num2<double>{50.0, 20.0}));
    EXPECT_EQ(nodeById(file, "cogwheelShape#1").encode()["attributes"], json::parse(R"({
        "radiusInner": {"value": 80.0, "varType": "double"}, "radiusOuter": {"value": 120.0, "varType": "double"},
        "radius": {"value": 200.0, "varType": "double"}, "thickness": {"value": 50, "varType": "int"},
        "radiusHole": {"value": 100.0, "varType": "double"}})"));
    EXPECT_EQ(nodeById(file, "cogwheelShape#2").encode()["attributes"], json::parse(R"({
        "radius": {"value": 80.0, "varType": "double"}, "thickness": {"value": 12.0, "varType": "double"},
        "radiusHole": {"value": 100.0, "varType": "double"}})"));
    // Nothing of the angles changes.
    EXPECT_EQ(valueOf(file, "arcShape#1", "startAngle"), 45.0);
    EXPECT_EQ(file.connections.size(), 5u);
}

TEST_F(AttributeConversions, WithoutAMathTypeTheDrivenValueIsReported) {
    NodeRegistry empty;
    convert(file, "1.0.14");
    EXPECT_FALSE(std::any_of(file.nodes.begin(), file.nodes.end(),
                             [](const s11n::Node& node) { return node.nodeId == "math#4"; }));
    EXPECT_EQ(connectionTexts(file)[1], "math#1.out -> arcShape#3.endAngle");
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             "Cannot keep 'arcShape#3.endAngle' converted: no math node can be made."));
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             "Cannot keep 'radialWipe#3.startAngle' converted: no math node can be made."));
}

TEST_F(AttributeConversions, ACurveDrivingSeveralNodesIsConvertedOnce) {
    s11n::File shared = orrery::test::fileFromText(R"({
        "nodes": [
            {"nodeId": "arcShape#1", "nodeType": "arcShape"}, {"nodeId": "arcShape#2", "nodeType": "arcShape"},
            {"nodeId": "animationCurve#1", "nodeType": "animationCurve", "attributes": {"animationLayers": {"list": [
                {"compound": {"other": {"value": 1.0, "varType": "double"}}},
                {"compound": {"data": {"value": [{"frame": 0, "keyData": {"numValue": 20.0}}],
                                       "varType": "numericAnimationLayer"}}}]}}}],
        "connections": [{"from": "animationCurve#1.out", "to": "arcShape#1.startAngle"},
                        {"from": "animationCurve#1.out", "to": "arcShape#2.startAngle"}]})");
    convert(shared, "1.0.14");
    EXPECT_EQ(keyValues(nodeById(shared, "animationCurve#1").attributes.at("animationLayers").list[1]),
              (std::vector<double>{-20.0}));
    EXPECT_EQ(shared.nodes.size(), 3u);
}

} // namespace
