#pragma once

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/ElementNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/PointData.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orrery::test {

// Outputs base + (5 + growth) × the index of the point being computed, and notes every index and count it
// saw.
class IndexProbe : public ElementNode {
public:
    void setup() override {
        setNodeOutput("out", &IndexProbe::calcOut);
        Attribute* out = getNodeAttribute("out");
        out->context().addContextRequests(
            {context::contextId<context::Index>(), context::contextId<context::Count>()});
        out->context().setPullOnly();
    }

    void calcOut(Var& out, InputManager& manager) {
        const int index = manager.contextValue<context::Index>(0);
        indexes.push_back(index);
        counts.push_back(manager.contextValue<context::Count>(0));
        const double value = base + 5.0 * index + growth * index;
        if (out.type() == typeid(int))
            out.set_value<int>(int(value));
        else
            out.set_value<double>(value);
    }

    std::vector<int> indexes;
    std::vector<int> counts;
    double base = 10.0;
    // Added per index, so a probe connected to a count can make it grow with every point.
    double growth = 0.0;
};

// A shape whose mesh tree is set by the test.
class TestOutline : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &TestOutline::calcShape);
    }

    void calcShape(Var& out, InputManager& manager) {
        PolyMesh* target = heldValue<PolyMesh>(out);
        if (!target)
            return;
        *target = mesh;
        applyCommon(out, manager);
    }

    PolyMesh mesh;
};

inline orrery::Path polyline(std::initializer_list<num2<double>> points, bool closed = false) {
    orrery::Path path;
    for (const num2<double>& p : points) {
        if (path.empty())
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    if (closed)
        path.close();
    return path;
}

// The shipped definitions with "indexProbe" and "countProbe" (IndexProbes with a double and an int
// "out"), and "testOutline" (a TestOutline).
class DistributionTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        for (const auto& [type, valueType] :
             {std::pair{"indexProbe", "double"}, std::pair{"countProbe", "int"}}) {
            NodeDefinition* probe = registry.definition("element")->createInherited(type);
            probe->addAttribute("out", valueType);
            probe->setCreator([] { return std::make_unique<IndexProbe>(); });
            registry.registerDefinitions(probe);
        }
        NodeDefinition* outline = registry.definition("shape")->createInherited("testOutline");
        outline->setCreator([] { return std::make_unique<TestOutline>(); });
        registry.registerDefinitions(outline);
    }

    // A distribution of the type whose "inputShape" is a shape of that mesh tree.
    NodeBase* onOutline(const std::string& type, const PolyMesh& mesh,
                        std::initializer_list<std::pair<std::string, Var>> attributes) {
        auto* shape = add<TestOutline>("testOutline");
        shape->mesh = mesh;
        NodeBase* node = distribution(type, attributes);
        connect(shape, "id", node, "inputShape");
        return node;
    }

    NodeBase* distribution(const std::string& type,
                           std::initializer_list<std::pair<std::string, Var>> attributes) {
        NodeBase* node = add(type);
        for (const auto& [id, value] : attributes)
            node->setAttr(id, value);
        return node;
    }

    static PointData pointsOf(NodeBase* node) { return node->getAttr("out").as<PointData>(); }

    // Pulls the node's "out" as a consumer does, optionally inside an outer index and count.
    static PointData pullWithin(NodeBase* node, std::optional<int> index, std::optional<int> count) {
        PointData start;
        const InputManager manager(node->getNodeAttribute("out"), nullptr, true);
        std::optional<context::Scope<context::Count>> countScope;
        std::optional<context::Scope<context::Index>> indexScope;
        if (count)
            countScope.emplace(manager, *count);
        if (index)
            indexScope.emplace(manager, *index);
        manager.pull(node->getNodeAttribute("out"), start);
        return start;
    }
};

inline void expectPositions(const std::vector<num2<double>>& actual,
                            const std::vector<num2<double>>& expected, double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
    }
}

} // namespace orrery::test
