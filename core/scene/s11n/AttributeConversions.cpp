#include "core/scene/s11n/AttributeConversions.h"

#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/SaveNode.h"
#include "core/values/Num.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace orrery {
namespace {

// The math node's operations that the conversions use.
constexpr short kAdd = 0;
constexpr short kMultiply = 2;

ValueConverter valueBy(double (*convert)(double)) {
    return [convert](Var& value) { value.set_value<double>(convert(value.as<double>())); };
}

KeyframeConverter keyframeBy(double (*convert)(double)) {
    return [convert](double& value) { value = convert(value); };
}

double negate(double value) {
    return -value;
}

double turnBack(double value) {
    return value - 90.0;
}

AttributeConversion angleConversion(s11n::File& file, const std::string& nodeType, const std::string& attrId,
                                    double oldDefault, double (*convert)(double), double constant,
                                    short operation) {
    return {"1.0.14",
            nodeType,
            attrId,
            Var(oldDefault),
            valueBy(convert),
            keyframeBy(convert),
            [&file, attrId, constant, operation](s11n::Node& node) {
                insertCompatibilityMathNode(file, node, attrId, constant, operation);
            }};
}

AttributeConversion explicitDefault(const std::string& nodeType, const std::string& attrId, Var oldDefault) {
    return {"1.0.15",       nodeType,          attrId, std::move(oldDefault), [](Var&) {},
            [](double&) {}, [](s11n::Node&) {}};
}

// The parent of a node: the first hierarchy entry that lists it.
s11n::NodeMeta* parentEntry(s11n::File& file, const std::string& id) {
    const auto found =
        std::find_if(file.nodeMeta.begin(), file.nodeMeta.end(), [&id](const s11n::NodeMeta& meta) {
            return std::find(meta.children.begin(), meta.children.end(), id) != meta.children.end();
        });
    return found == file.nodeMeta.end() ? nullptr : &*found;
}

} // namespace

std::vector<AttributeConversion> attributeConversions(s11n::File& file) {
    std::vector<AttributeConversion> conversions;
    conversions.push_back(angleConversion(file, "arcShape", "startAngle", 90.0, negate, -1.0, kMultiply));
    conversions.push_back(angleConversion(file, "arcShape", "endAngle", 270.0, negate, -1.0, kMultiply));
    conversions.push_back(angleConversion(file, "radialWipe", "startAngle", 0.0, turnBack, -90.0, kAdd));
    conversions.push_back(explicitDefault("rectangleShape", "dimensions", Var(num2<double>{100.0, 100.0})));
    conversions.push_back(explicitDefault("cogwheelShape", "radius", Var(200.0)));
    conversions.push_back(explicitDefault("cogwheelShape", "thickness", Var(50)));
    conversions.push_back(explicitDefault("cogwheelShape", "radiusHole", Var(100.0)));
    return conversions;
}

void insertCompatibilityMathNode(s11n::File& file, const s11n::Node& node, const std::string& attrId,
                                 double constant, short operation) {
    // The record lives in file.nodes, which the new node is appended to.
    const std::string target = node.nodeId + "." + attrId;
    const std::string drivenId = node.nodeId;

    const NodeRegistry* registry = NodeRegistry::instance();
    const NodeDefinition* definition = registry ? registry->definition("math") : nullptr;
    std::unique_ptr<NodeBase> math = definition ? definition->create() : nullptr;
    if (!math) {
        spdlog::error("Cannot keep '{}' converted: no math node can be made.", target);
        return;
    }

    int mathCount = 0;
    std::unordered_set<std::string> mathIds;
    for (const s11n::Node& existing : file.nodes) {
        mathCount += existing.nodeType == "math";
        if (existing.nodeId.compare(0, 5, "math#") == 0)
            mathIds.insert(existing.nodeId);
    }
    int number = mathCount + 1;
    while (mathIds.count(DependencyGraph::createNodeId("math", number)))
        ++number;
    const std::string mathId = DependencyGraph::createNodeId("math", number);

    math->setId(mathId);
    math->setAttr("first", Var(constant));
    math->setAttr("operation", Var(operation));
    math->setAttr("niceName", Var(std::string("Compatibility")));

    for (s11n::Connection& connection : file.connections) {
        if (connection.to == target)
            connection.to = mathId + ".second";
    }
    file.connections.push_back({mathId + ".id", target});
    file.nodes.push_back(s11n::saveNode(math.get(), nullptr));

    if (const s11n::NodeMeta* parent = parentEntry(file, drivenId)) {
        if (s11n::NodeMeta* grandparent = parentEntry(file, std::string(parent->nodeId)))
            grandparent->children.push_back(mathId);
    }
}

} // namespace orrery
