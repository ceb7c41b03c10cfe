#include "core/graph/MakeGradientData.h"

#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Stop {
    int interpolation;
    double position;
    std::uint32_t colour;
};

class MakeGradientDataTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* definition =
            define("ramp", {{"stops", "list"}, {"tint", "color"}, {"out", "double"}});
        AttributeDefinition* row = definition->getAttribute("stops")->addListChild("compound");
        row->addChild(new AttributeDefinition("interpolation", "int"));
        row->addChild(new AttributeDefinition("position", "double"));
        row->addChild(new AttributeDefinition("color", "color"));
        node = create("ramp");
    }

    void setStops(const std::vector<Stop>& stops) {
        Attribute* list = node->getNodeAttribute("stops");
        for (std::size_t i = 0; i < stops.size(); ++i) {
            list->insertListIndex(int(i));
            const auto parts = list->getChild(i)->getChildren();
            parts[0]->setValue(Var(stops[i].interpolation));
            parts[1]->setValue(Var(stops[i].position));
            parts[2]->setValue(Var(Color(stops[i].colour)));
        }
    }

    static std::vector<Stop> stopsOf(const GradientData& gradient) {
        std::vector<Stop> stops;
        for (const ColorData& point : gradient.getCurveData())
            stops.push_back({int(point.interpolation), point.position, point.value.argb});
        return stops;
    }

    std::unique_ptr<NodeBase> node;
};

bool operator==(const Stop& a, const Stop& b) {
    return a.interpolation == b.interpolation && std::abs(a.position - b.position) < 1e-12 &&
           a.colour == b.colour;
}

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << "{" << stop.interpolation << ", " << stop.position << ", " << std::hex << stop.colour << "}";
}

TEST_F(MakeGradientDataTest, StopsPulledStoredAndInverted) {
    setStops({{0, 0.9, 0xFF0000FFu}, {1, 0.2, 0xFFFF0000u}, {0, 1.5, 0xFF00FF00u}});
    InputManager inputs(node->getNodeAttribute("out"), nullptr, false);
    Attribute* stops = node->getNodeAttribute("stops");
    const std::vector<Stop> ordered = {{1, 0.2, 0xFFFF0000u}, {0, 0.9, 0xFF0000FFu}, {0, 1.0, 0xFF00FF00u}};
    EXPECT_EQ(stopsOf(orrery::MakeGradientData(stops, inputs)), ordered);
    EXPECT_EQ(stopsOf(orrery::MakeGradientData(stops)), ordered);
    EXPECT_EQ(stopsOf(orrery::MakeGradientDataExt(stops, inputs, true)),
              (std::vector<Stop>{{0, 0.0, 0xFF00FF00u}, {0, 0.1, 0xFF0000FFu}, {1, 0.8, 0xFFFF0000u}}));
}

TEST_F(MakeGradientDataTest, AnAttributeThatIsNoListHasNoStops) {
    InputManager inputs(node->getNodeAttribute("out"), nullptr, false);
    EXPECT_EQ(orrery::MakeGradientData(node->getNodeAttribute("tint"), inputs).count(), 0u);
    EXPECT_EQ(orrery::MakeGradientData(node->getNodeAttribute("tint")).count(), 0u);
    EXPECT_EQ(orrery::MakeGradientData(node->getNodeAttribute("stops")).count(), 0u);
}

} // namespace
