#include "core/scene/NodeDefinitionLoader.h"

#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/scene/s11n/Attribute.h"
#include "core/values/NumberConversion.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

using json = nlohmann::json;

// Each key is taken only when its value has the expected kind; otherwise it counts as absent.
std::optional<std::string> text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<bool> flag(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean())
        return std::nullopt;
    return found->get<bool>();
}

std::optional<double> number(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return std::nullopt;
    return found->get<double>();
}

int toInt(const json& value) {
    if (value.is_number_float())
        return orrery::truncateToInt(value.get<double>());
    if (value.is_number_unsigned())
        return static_cast<int>(value.get<std::uint64_t>());
    return static_cast<int>(value.get<std::int64_t>());
}

std::optional<int> integer(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return std::nullopt;
    return toInt(*found);
}

std::optional<std::vector<std::string>> texts(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return std::nullopt;
    std::vector<std::string> values;
    for (const json& element : *found) {
        if (element.is_string())
            values.push_back(element.get<std::string>());
    }
    return values;
}

template <typename T> void apply(const std::optional<T>& value, const std::function<void(const T&)>& setter) {
    if (value)
        setter(*value);
}

} // namespace

void NodeDefinitionLoader::startNode(const json&, NodeDefinition*) {}
void NodeDefinitionLoader::endNode(const json&, NodeDefinition*) {}
void NodeDefinitionLoader::startAttr(const json&, AttributeDefinition*) {}
void NodeDefinitionLoader::endAttr(const json&, AttributeDefinition*) {}

void NodeDefinitionLoader::loadDefinitions(NodeRegistry* registry, const json& definitions) {
    if (!registry || !definitions.is_array())
        return;
    for (const json& node : definitions) {
        if (NodeDefinition* definition = readNodeDefinition(registry, node))
            registry->registerDefinitions(definition);
    }
}

NodeDefinition* NodeDefinitionLoader::readNodeDefinition(NodeRegistry* registry, const json& node) {
    if (!node.is_object())
        return nullptr;
    const std::optional<std::string> nodeType = text(node, "nodeType");
    if (!nodeType || nodeType->empty())
        return nullptr;
    const std::optional<std::string> superType = text(node, "superType");
    const NodeDefinition* super = superType ? registry->definition(*superType) : nullptr;
    NodeDefinition* definition = super ? super->createInherited(*nodeType) : new NodeDefinition(*nodeType);
    startNode(node, definition);
    definition->setAbstract(flag(node, "abstract").value_or(false));
    apply<std::vector<std::string>>(texts(node, "tags"), [definition](const auto& tags) {
        for (const std::string& tag : tags)
            definition->addSystemTag(tag);
    });
    bool complete = true;
    const auto attributes = node.find("attributes");
    if (attributes != node.end() && attributes->is_object()) {
        for (const auto& [id, attribute] : attributes->items()) {
            if (!attribute.is_object()) {
                spdlog::debug("Error: Attribute '{}' json definition not an object. Skipping.", id);
                complete = false;
                break;
            }
            const std::string type = text(attribute, "type").value_or(std::string());
            if (AttributeDefinition* attributeDefinition = definition->addAttribute(id, type))
                readAttributeDefinition(attribute, attributeDefinition);
        }
    }
    if (complete) {
        const auto triggers = node.find("triggers");
        if (triggers != node.end() && triggers->is_object()) {
            for (const auto& [id, ids] : triggers->items()) {
                AttributeDefinition* attributeDefinition = definition->getAttribute(id);
                if (!attributeDefinition || !ids.is_array())
                    continue;
                std::set<std::string> names;
                for (const json& name : ids) {
                    if (name.is_string() && !name.get<std::string>().empty())
                        names.insert(name.get<std::string>());
                }
                attributeDefinition->addTriggers(names);
            }
        }
        apply<std::string>(text(node, "defaultOutput"),
                           [definition](const std::string& output) { definition->setDefaultOutput(output); });
        apply<bool>(flag(node, "hide"), [definition](bool hidden) { definition->setHidden(hidden); });
        apply<bool>(flag(node, "silent"), [definition](bool silent) { definition->setSilent(silent); });
        apply<bool>(flag(node, "isSubnode"), [definition](bool subnode) {
            definition->setSubnode(subnode);
            AttributeDefinition* shown = definition->getAttribute("showInProjectWindow");
            if (!definition->isOfType("material") && shown)
                shown->setDefaultValue("false");
        });
    }
    endNode(node, definition);
    if (const NodeClassRegistry::Creator* creator = NodeClassRegistry::Default()->getCreator(*nodeType))
        definition->setCreator(*creator);
    return definition;
}

void NodeDefinitionLoader::readAttributeDefinition(const json& attribute, AttributeDefinition* definition) {
    if (!definition)
        return;
    startAttr(attribute, definition);
    AttributeDefinition& d = *definition;
    apply<double>(number(attribute, "min"), [&d](double v) { d.setHardMin(v); });
    apply<double>(number(attribute, "max"), [&d](double v) { d.setHardMax(v); });
    apply<double>(number(attribute, "softMin"), [&d](double v) { d.setSoftMin(v); });
    apply<double>(number(attribute, "softMax"), [&d](double v) { d.setSoftMax(v); });
    apply<double>(number(attribute, "step"), [&d](double v) { d.setStep(v); });
    apply<int>(integer(attribute, "rows"), [&d](int v) { d.setRows(v); });
    apply<std::string>(text(attribute, "prefix"), [&d](const std::string& v) { d.setPrefix(v); });
    apply<std::string>(text(attribute, "compConnect"),
                       [&d](const std::string& v) { d.setCompConnectAttribute(v); });
    apply<std::vector<std::string>>(texts(attribute, "supportedInputNodeTypes"), [&d](const auto& v) {
        d.supportedInputNodeTypes.insert(v.begin(), v.end());
    });
    apply<std::vector<std::string>>(texts(attribute, "supportedInputTypes"), [&d](const auto& v) {
        d.supportedInputTypes.insert(v.begin(), v.end());
    });
    apply<std::vector<std::string>>(texts(attribute, "supportedOutputTypes"), [&d](const auto& v) {
        d.supportedOutputTypes.insert(v.begin(), v.end());
    });
    apply<bool>(flag(attribute, "alwaysActive"), [&d](bool v) {
        d.setAliasState(v ? AttributeAliasState::AlwaysActive : AttributeAliasState::Inactive);
    });
    apply<bool>(flag(attribute, "subUI"), [&d](bool v) { d.setIsAttrSubUI(v); });
    apply<bool>(flag(attribute, "invisibleSubUI"), [&d](bool v) { d.setIsInvisibleSubUI(v); });
    apply<bool>(flag(attribute, "scriptLabel"), [&d](bool v) { d.scriptLabel = v; });
    apply<bool>(flag(attribute, "scriptHint"), [&d](bool v) { d.scriptHint = v; });
    apply<bool>(flag(attribute, "connectable"), [&d](bool v) { d.setConnectable(v); });
    apply<bool>(flag(attribute, "keyable"), [&d](bool v) { d.setKeyable(v); });
    apply<bool>(flag(attribute, "onlyKeyable"), [&d](bool v) { d.setOnlyKeyable(v); });
    apply<bool>(flag(attribute, "lockable"), [&d](bool v) { d.setLockable(v); });
    apply<bool>(flag(attribute, "inConnectable"), [&d](bool v) { d.setInConnectable(v); });
    apply<bool>(flag(attribute, "allowCreateAndConnect"), [&d](bool v) { d.setAllowCreateAndConnect(v); });
    apply<bool>(flag(attribute, "canLockAspectRatio"), [&d](bool v) { d.setCanLockAspectRatio(v); });
    const auto defaultValue = attribute.find("default");
    if (defaultValue != attribute.end()) {
        if (d.hasValue())
            d.setDefaultValue(defaultValue->dump(-1, ' ', false, json::error_handler_t::replace));
        else
            d.defaultValue = s11n::Attribute::decode(*defaultValue).toData();
    }
    apply<std::string>(text(attribute, "defaultSubnodeType"),
                       [&d](const std::string& v) { d.setDefaultSubnodeType(v); });
    apply<bool>(flag(attribute, "readOnly"), [&d](bool v) { d.setIsReadOnly(v); });
    apply<bool>(flag(attribute, "storable"), [&d](bool v) { d.setIsStorable(v); });
    apply<bool>(flag(attribute, "meta"), [&d](bool v) { d.setIsMeta(v); });
    apply<bool>(flag(attribute, "advanced"), [&d](bool v) { d.setIsAdvanced(v); });
    apply<std::string>(text(attribute, "placeholder"), [&d](const std::string& v) { d.placeholder = v; });
    apply<bool>(flag(attribute, "vectorAutoDelete"), [&d](bool v) { d.vectorAutoDelete = v; });
    apply<bool>(flag(attribute, "resettable"), [&d](bool v) { d.setResettable(v); });
    apply<bool>(flag(attribute, "isHelp"), [&d](bool v) { d.setIsHelp(v); });
    apply<int>(integer(attribute, "helpType"), [&d](int v) { d.setHelpType(v); });
    apply<int>(integer(attribute, "lottieSupport"), [&d](int v) { d.setLottieSupport(v); });
    apply<bool>(flag(attribute, "allowsExpressions"), [&d](bool v) { d.allowsExpressions = v; });
    apply<bool>(flag(attribute, "singleOrMulti"), [&d](bool v) { d.singleOrMulti = v; });
    apply<int>(integer(attribute, "fileAttributeType"), [&d](int v) {
        d.setFileAttributeType(static_cast<AttributeDefinition::FileAttributeType>(v));
    });
    apply<std::string>(text(attribute, "fileFilter"), [&d](const std::string& v) { d.setFileTypeFilter(v); });
    apply<bool>(flag(attribute, "forceUserFacingConnections"),
                [&d](bool v) { d.setForceUserFacingConnections(v); });
    apply<bool>(flag(attribute, "enforceDefaultLayer"), [&d](bool v) { d.setKeyableOnDefaultLayerOnly(v); });
    const auto enumValues = attribute.find("enumValues");
    if (enumValues != attribute.end() && enumValues->is_array()) {
        d.enumValues.clear();
        for (const json& value : *enumValues) {
            if (value.is_number())
                d.enumValues.push_back(toInt(value));
        }
    }
    if (d.getType() == "list") {
        const auto child = attribute.find("child");
        if (child != attribute.end() && child->is_object())
            readAttributeDefinition(*child, d.addListChild(text(*child, "type").value_or(std::string())));
        else
            spdlog::debug("No child definition for list attribute.");
    }
    const auto children = attribute.find("children");
    if (d.isCompound()) {
        if (children == attribute.end() || !children->is_array()) {
            spdlog::debug("No child definitions for compound attribute.");
        } else {
            for (const json& element : *children) {
                if (!element.is_object()) {
                    spdlog::debug("Compound child has incorrect value, expected an object");
                    continue;
                }
                const std::string id = text(element, "id").value_or(std::string());
                const std::string type = text(element, "type").value_or(std::string());
                if (id.empty() || type.empty()) {
                    spdlog::debug("Invalid compound child attribute with id:'{}' and type: '{}'.", id, type);
                    continue;
                }
                auto* child = new AttributeDefinition(id, type);
                readAttributeDefinition(element, child);
                d.addChild(child);
            }
        }
    }
    if (d.hasValue() && children != attribute.end() && children->is_object()) {
        if (d.childCount() == 0) {
            spdlog::debug("Children specifier not supported for type: '{}'", d.getType());
        } else {
            for (const auto& [key, settings] : children->items()) {
                if (!settings.is_object()) {
                    spdlog::debug("Child has incorrect value, expected a dictionary");
                    continue;
                }
                if (key == "*") {
                    for (size_t i = 0; i < d.childCount(); ++i)
                        readAttributeDefinition(settings, d.getChild(i));
                } else if (AttributeDefinition* child = d.getChild(key)) {
                    readAttributeDefinition(settings, child);
                }
            }
        }
    }
    endAttr(attribute, definition);
}
