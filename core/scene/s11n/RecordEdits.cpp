#include "core/scene/s11n/RecordEdits.h"

#include "core/graph/AttributePath.h"
#include "core/scene/s11n/Node.h"

namespace orrery {

std::pair<std::string, std::string> splitAttributePath(const std::string& path) {
    AttributePath split(path);
    return {std::move(split.nodeId), std::move(split.attrId)};
}

void renameIdPrefix(std::string& text, const std::string& oldName, const std::string& newName) {
    const size_t hash = text.find('#');
    if (hash == 0)
        return;
    const size_t prefixLength = hash == std::string::npos ? text.size() : hash;
    if (text.compare(0, prefixLength, oldName) == 0 && prefixLength == oldName.size())
        text.replace(0, prefixLength, newName);
}

void setAttributeValue(s11n::Node& node, const std::string& attrId, const Var& value) {
    s11n::Attribute record;
    record.value = value;
    node.attributes.insert_or_assign(attrId, std::move(record));
}

void renameAttribute(s11n::Node& node, const std::string& oldId, const std::string& newId) {
    const auto found = node.attributes.find(oldId);
    if (found == node.attributes.end())
        return;
    s11n::Attribute moved = std::move(found->second);
    node.attributes.erase(found);
    node.attributes.insert_or_assign(newId, std::move(moved));
}

} // namespace orrery
