#include "core/scene/s11n/AttributeDefaultsMigration.h"

#include "tests/core/scene/s11n/SceneFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using nlohmann::json;

// One node record before and after a step, its attributes written as the scene file writes them.
struct Case {
    const char* step;
    std::function<void(s11n::File&)> run;
    std::string type;
    std::string before;
    std::string after;
};

const Case cases[] = {
    {"scale length", orrery::scalePathDistributionLength, "pathDistribution",
     R"({"length": {"value": 1, "varType": "int"}})", R"({"length": {"value": 100.0, "varType": "double"}})"},
    {"scale absent length", orrery::scalePathDistributionLength, "pathDistribution", "{}", "{}"},
    {"invert flip", orrery::invertPathfinderFlip, "pathfinder",
     R"({"flip": {"value": true, "varType": "bool", "locked": true}})",
     R"({"flip": {"value": false, "varType": "bool", "locked": true}})"},
    {"split radii", orrery::splitCogwheelRadii, "cogwheelShape",
     R"({"radiusInner": {"value": 80.0, "varType": "double"},
         "radiusOuter": {"value": 120.0, "varType": "double", "expression": "time"}})",
     R"({"radiusInner": {"value": 80.0, "varType": "double"},
         "radiusOuter": {"value": 120.0, "varType": "double", "expression": "time", "expressionEnabled": true},
         "radius": {"value": 100.0, "varType": "double", "expression": "time", "expressionEnabled": true},
         "thickness": {"value": 40.0, "varType": "double", "expression": "time", "expressionEnabled": true}})"},
    {"split one radius", orrery::splitCogwheelRadii, "cogwheelShape",
     R"({"radiusOuter": {"value": 120.0, "varType": "double"}})",
     R"({"radiusOuter": {"value": 120.0, "varType": "double"}})"},
    {"arc bezier", orrery::addArcBezier, "arcShape", "{}",
     R"({"bezier": {"value": false, "varType": "bool"}})"},
    {"super ellipse", orrery::addSuperEllipseDefaults, "superEllipseShape",
     R"({"push": {"value": 4.0, "varType": "double"}})",
     R"({"push": {"value": 4.0, "varType": "double"}, "bezier": {"value": false, "varType": "bool"}})"},
    {"pinch", orrery::addPinchActive, "pinch", "{}", R"({"active": {"value": false, "varType": "bool"}})"},
    {"fill blend mode kept", orrery::addFillBlendMode, "fill",
     R"({"blendMode": {"value": 3, "varType": "int"}})", R"({"blendMode": {"value": 3, "varType": "int"}})"},
    {"fill blend mode", orrery::addFillBlendMode, "fill", "{}",
     R"({"blendMode": {"value": 14, "varType": "int"}})"},
    {"brown", orrery::replaceBrownColor, "anyType", R"({"color": {"value": "Brown", "varType": "string"}})",
     R"({"color": {"value": "Blue", "varType": "string"}})"},
    {"lower-case brown", orrery::replaceBrownColor, "fill",
     R"({"color": {"value": "brown", "varType": "string"}})",
     R"({"color": {"value": "brown", "varType": "string"}})"},
    {"colour value", orrery::replaceBrownColor, "fill",
     R"({"color": {"value": {"r": 1, "g": 2, "b": 3, "a": 4}, "varType": "color"}})",
     R"({"color": {"value": {"r": 1, "g": 2, "b": 3, "a": 4}, "varType": "color"}})"},
    {"sweep rotation", orrery::setSweepGradientRotation, "sweepGradientShader",
     R"({"rotation": {"value": 10.0, "varType": "double", "expression": "time * 2"}})",
     R"({"rotation": {"value": -90, "varType": "int"}})"},
    {"premultiply", orrery::setFillPremultiply, "fill",
     R"({"removePremul": {"value": true, "varType": "bool"}})",
     R"({"removePremul": {"value": true, "varType": "bool"}, "premultiply": {"value": false, "varType": "bool"}})"},
    {"no premultiply", orrery::setFillPremultiply, "fill", "{}", "{}"},
    {"shader blend mode",
     [](s11n::File& file) {
         orrery::addMissingAttribute(file,
                                     {"gradientShader", "multiPointGradientShader", "blendShader",
                                      "colorShader", "blendShader", "noiseShader", "imageShader"},
                                     "blendMode", 1);
     },
     "blendShader", "{}", R"({"blendMode": {"value": 1, "varType": "int"}})"},
    {"drop shadow", orrery::addDropShadowDefaults, "dropShadowFilter",
     R"({"offset": {"value": {"x": 5.0, "y": 5.0}, "varType": "double2"}})",
     R"({"offset": {"value": {"x": 5.0, "y": 5.0}, "varType": "double2"},
         "amount": {"value": {"x": 10.0, "y": 10.0}, "varType": "double2"},
         "shadowColor": {"value": {"r": 0, "g": 0, "b": 0, "a": 255}, "varType": "color"}})"},
    {"beat markers", orrery::moveBeatMarkersToCompositions, "compNode",
     R"({"beatMarkers": {"compound": {"swing": {"value": 0.5, "varType": "double"},
                                      "bpm": {"value": 200.0, "varType": "double", "locked": true}}}})",
     R"({"beatMarkers": {"compound": {"swing": {"value": 0.5, "varType": "double"},
         "bpm": {"value": 60.0, "varType": "double", "locked": true},
         "enabled": {"value": false, "varType": "bool"}, "offset": {"value": 0.0, "varType": "double"},
         "bars": {"value": 4, "varType": "int"}}}})"},
};

TEST(AttributeDefaultsMigration, EachStepChangesOnlyItsNodes) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        s11n::File file;
        file.nodes.push_back(s11n::Node::decode(
            json{{"nodeId", c.type + "#1"}, {"nodeType", c.type}, {"attributes", json::parse(c.before)}}));
        file.nodes.push_back(s11n::Node::decode(
            json{{"nodeId", "other#1"}, {"nodeType", "other"}, {"attributes", json::parse(c.before)}}));
        const json other = file.nodes[1].encode();
        c.run(file);
        EXPECT_EQ(file.nodes[0].encode().value("attributes", json::object()), json::parse(c.after));
        if (c.type != "anyType") {
            EXPECT_EQ(file.nodes[1].encode(), other);
        }
    }
}

TEST(AttributeDefaultsMigration, TextOnPathNeedsAConnectionIntoTextPath) {
    s11n::File file = orrery::test::fileFromText(R"({
        "nodes": [{"nodeId": "textShape#1", "nodeType": "textShape"}, {"nodeId": "textShape#2", "nodeType": "textShape"},
                  {"nodeId": "textShape#3", "nodeType": "textShape"}, {"nodeId": "ellipse#1", "nodeType": "ellipse"}],
        "connections": [{"from": "path#1.out", "to": "textShape#1.textPath"},
                        {"from": "textShape#2.textPath", "to": "ellipse#1.textPath"},
                        {"from": "path#1.out", "to": "textShape#3.textPath.x"}]})");
    orrery::setTextOnPathAlignment(file);
    EXPECT_EQ(file.nodes[0].encode()["attributes"],
              json::parse(R"({"verticalAlignment": {"value": 3, "varType": "int"}})"));
    for (size_t i = 1; i < file.nodes.size(); ++i)
        EXPECT_FALSE(file.nodes[i].encode().contains("attributes")) << file.nodes[i].nodeId;
}

} // namespace
