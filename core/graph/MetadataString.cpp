#include "core/graph/Attribute.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/graph/TextRegistry.h"
#include "core/util/ColorParse.h"
#include "core/values/Color.h"
#include "core/values/NodeId.h"
#include "core/values/Num.h"

#include <fmt/format.h>

std::string metadataStringFromAttr(const TextRegistry& registry, const Attribute* attribute) {
    NodeBase* inputNode = attribute->inputNode();
    Attribute* input = attribute->inputAttr();
    std::string description = orrery::getNiceName(inputNode);
    if (!input)
        return description;
    Var value = input->getValue();
    if (attribute->getType() == "any" && value.type() == typeid(NodeId)) {
        if (Attribute* output = inputNode ? inputNode->getDefaultOutput() : nullptr)
            value = output->getValue();
    }
    const std::type_info& type = value.type();
    if (type == typeid(double))
        return fmt::format("{}", value.as<double>());
    if (type == typeid(num2<double>)) {
        const auto pair = value.as<num2<double>>();
        return fmt::format("X: {}, Y: {}", pair.x, pair.y);
    }
    if (type == typeid(num3<double>)) {
        const auto triple = value.as<num3<double>>();
        return fmt::format("X: {}, Y: {}, Z: {}", triple.x, triple.y, triple.z);
    }
    if (type == typeid(int))
        return fmt::format("{}", value.as<int>());
    if (type == typeid(num2<int>)) {
        const auto pair = value.as<num2<int>>();
        return fmt::format("X: {}, Y: {}", pair.x, pair.y);
    }
    if (type == typeid(short)) {
        const short index = value.as<short>();
        const std::string name = registry.enumName(input->getNode()->getType(), input->getId(), index);
        return name.empty() ? fmt::format("{}", index) : name;
    }
    if (type == typeid(std::string))
        return value.as<std::string>();
    if (type == typeid(bool))
        return fmt::format("{}", value.as<bool>());
    if (type == typeid(Color)) {
        const Color color = value.as<Color>();
        return fmt::format("#{} ({})", orrery::colorToString(color), orrery::nearestColorName(color));
    }
    if (type == typeid(NodeId))
        return orrery::getNiceName(value.as<NodeId>().node);
    return description;
}
