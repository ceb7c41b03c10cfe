// Whether a value may flow from one attribute definition (the source) into another (the destination).

#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeDefinition.h"
#include "core/values/VarHandler.h"
#include "core/values/VarInvalid.h"

#include <algorithm>

namespace {

bool anyIn(const std::set<std::string>& values, const std::set<std::string>& accepted) {
    return std::any_of(values.begin(), values.end(),
                       [&accepted](const std::string& value) { return accepted.contains(value); });
}

// The attribute that stands for the source's node when the node itself is connected.
const AttributeDefinition* defaultOutputOf(const AttributeDefinition* source) {
    const NodeDefinition* node = source->getNodeDefinition();
    return node ? node->getDefaultOutputAttr() : nullptr;
}

} // namespace

bool AttributeDefinition::connectableTo(const AttributeDefinition* destination) const {
    const AttributeDefinition* source = this;
    if (!destination || !source->hasValue() || !destination->hasValue())
        return false;
    if (!destination->supportedInputNodeTypes.empty()) {
        const NodeDefinition* node = source->getNodeDefinition();
        const bool accepted =
            node && std::any_of(destination->supportedInputNodeTypes.begin(),
                                destination->supportedInputNodeTypes.end(),
                                [node](const std::string& type) { return node->isOfType(type); });
        if (!accepted)
            return false;
    }
    if (source->getId() == "id" && !destination->isNodeId()) {
        source = defaultOutputOf(source);
        if (!source)
            return false;
    }
    if (source->isNodeId() && destination->isNodeId()) {
        if (destination->supportedInputTypes.empty())
            return true;
        const AttributeDefinition* output = defaultOutputOf(source);
        if (!output)
            return false;
        if (!output->supportedOutputTypes.empty())
            return anyIn(output->supportedOutputTypes, destination->supportedInputTypes);
        return output->getType() == "any" || destination->supportedInputTypes.contains(output->getType());
    }
    if (!destination->supportedInputTypes.empty()) {
        const AttributeDefinition* output = defaultOutputOf(source);
        return output && anyIn(output->supportedOutputTypes, destination->supportedInputTypes);
    }
    if (destination->getType() == "any")
        return true;
    if (!source->supportedOutputTypes.empty())
        return source->supportedOutputTypes.contains(destination->getType());
    return source->getType() == "any" || convertible(source, destination);
}

bool AttributeDefinition::convertible(const AttributeDefinition* a, const AttributeDefinition* b) {
    if (!a || !b)
        return false;
    const Var& valueA = a->defaultValue.value;
    const Var& valueB = b->defaultValue.value;
    if (valueA.type() == typeid(VarInvalid) || valueB.type() == typeid(VarInvalid))
        return false;
    if (valueA.type() == valueB.type())
        return true;
    return valueA.handler()->canConvert(valueB.type()) || valueB.handler()->canConvert(valueA.type());
}

bool AttributeDefinition::hasOutputOfType(const std::string& type) const {
    if (!supportedOutputTypes.empty())
        return supportedOutputTypes.contains(type);
    return type == type_;
}
