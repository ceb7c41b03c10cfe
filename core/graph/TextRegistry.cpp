#include "core/graph/TextRegistry.h"

#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"

#include <functional>
#include <unordered_map>

namespace {

std::string nodeNameKey(const std::string& type) {
    return "nodeName:" + type;
}
std::string nodeInfoKey(const std::string& type) {
    return "nodeInfo:" + type;
}
std::string attrNameKey(const std::string& type, const std::string& attrId) {
    return "nodeAttr:" + type + "." + attrId;
}
std::string attrInfoKey(const std::string& type, const std::string& attrId) {
    return "attrInfo:" + type + "." + attrId;
}
std::string enumNameKey(const std::string& type, const std::string& attrId, short index) {
    return "nodeAttrEnum:" + type + "." + attrId + "." + std::to_string(index);
}
std::string tabKey(const std::string& type, const std::string& key) {
    return "nodeTab:" + type + "." + key;
}

} // namespace

struct TextRegistry::Map {
    std::unordered_map<std::string, std::string> texts;

    // The first non-empty text of the key built for the type and then for each base type.
    std::string alongChain(const std::string& nodeType,
                           const std::function<std::string(const std::string&)>& key) const {
        const NodeRegistry* nodes = NodeRegistry::instance();
        for (const NodeDefinition* definition = nodes ? nodes->definition(nodeType) : nullptr; definition;
             definition = definition->getSuper()) {
            const auto found = texts.find(key(definition->getNodeType()));
            if (found != texts.end() && !found->second.empty()) {
                return found->second;
            }
        }
        return {};
    }
};

TextRegistry::TextRegistry() : d(std::make_unique<Map>()) {}

TextRegistry::~TextRegistry() = default;

void TextRegistry::setTextForKey(const std::string& key, const std::string& text) {
    d->texts[key] = text;
}

std::string TextRegistry::textForKey(const std::string& key) const {
    const auto found = d->texts.find(key);
    return found == d->texts.end() ? std::string() : found->second;
}

bool TextRegistry::hasKey(const std::string& key) const {
    return d->texts.contains(key);
}

void TextRegistry::setNodeName(const std::string& nodeType, const std::string& text) {
    setTextForKey(nodeNameKey(nodeType), text);
}

std::string TextRegistry::nodeName(const std::string& nodeType) const {
    return textForKey(nodeNameKey(nodeType));
}

void TextRegistry::setNodeInfo(const std::string& nodeType, const std::string& text) {
    setTextForKey(nodeInfoKey(nodeType), text);
}

std::string TextRegistry::nodeInfo(const std::string& nodeType) const {
    return d->alongChain(nodeType, nodeInfoKey);
}

void TextRegistry::setAttrName(const std::string& nodeType, const std::string& attrId,
                               const std::string& text) {
    setTextForKey(attrNameKey(nodeType, attrId), text);
}

std::string TextRegistry::attrName(const std::string& nodeType, const std::string& attrId) const {
    return d->alongChain(nodeType, [&](const std::string& type) { return attrNameKey(type, attrId); });
}

void TextRegistry::setAttrInfo(const std::string& nodeType, const std::string& attrId,
                               const std::string& text) {
    setTextForKey(attrInfoKey(nodeType, attrId), text);
}

std::string TextRegistry::attrInfo(const std::string& nodeType, const std::string& attrId) const {
    return d->alongChain(nodeType, [&](const std::string& type) { return attrInfoKey(type, attrId); });
}

void TextRegistry::setEnumName(const std::string& nodeType, const std::string& attrId, short index,
                               const std::string& text) {
    setTextForKey(enumNameKey(nodeType, attrId, index), text);
}

std::string TextRegistry::enumName(const std::string& nodeType, const std::string& attrId,
                                   short index) const {
    return d->alongChain(nodeType, [&](const std::string& type) { return enumNameKey(type, attrId, index); });
}

void TextRegistry::setTabName(const std::string& nodeType, const std::string& key, const std::string& text) {
    setTextForKey(tabKey(nodeType, key), text);
}

std::string TextRegistry::tabName(const std::string& nodeType, const std::string& key) {
    return d->alongChain(nodeType, [&](const std::string& type) { return tabKey(type, key); });
}

void TextRegistry::setPresetName(const std::string& nodeType, const std::string& key,
                                 const std::string& text) {
    setTextForKey(tabKey(nodeType, key), text);
}

std::string TextRegistry::presetName(const std::string& nodeType, const std::string& key) {
    return d->alongChain(nodeType, [&](const std::string& type) { return tabKey(type, key); });
}

void TextRegistry::setAttrNotification(const std::string& nodeType, const std::string& text, short index) {
    setTextForKey(nodeType + "." + std::to_string(index), text);
}
