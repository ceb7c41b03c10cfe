#include "core/scene/s11n/Renames.h"

#include "core/scene/s11n/File.h"
#include "core/scene/s11n/RecordEdits.h"

namespace orrery {

void renameNodeType(s11n::File& file, const std::string& oldType, const std::string& newType) {
    for (s11n::Connection& connection : file.connections) {
        renameIdPrefix(connection.to, oldType, newType);
        renameIdPrefix(connection.from, oldType, newType);
    }
    for (s11n::NodeMeta& meta : file.nodeMeta) {
        renameIdPrefix(meta.nodeId, oldType, newType);
        for (std::string& child : meta.children)
            renameIdPrefix(child, oldType, newType);
    }
    for (s11n::Node& node : file.nodes) {
        renameIdPrefix(node.nodeId, oldType, newType);
        renameIdPrefix(node.nodeType, oldType, newType);
    }
}

void replaceInConnectionTargets(s11n::File& file, const std::string& nodeType, const std::string& oldText,
                                const std::string& newText) {
    const std::string idStart = nodeType + "#";
    for (s11n::Connection& connection : file.connections) {
        const std::string nodeId = splitAttributePath(connection.to).first;
        if (nodeId.compare(0, idStart.size(), idStart) != 0)
            continue;
        const size_t dot = connection.to.find('.');
        std::string part = dot == std::string::npos ? std::string() : connection.to.substr(dot);
        const size_t found = part.find(oldText);
        if (found == std::string::npos)
            continue;
        part.replace(found, oldText.size(), newText);
        connection.to = nodeId + part;
    }
}

void retargetDynamicIndexConnections(s11n::File& file) {
    for (s11n::Connection& connection : file.connections) {
        if (splitAttributePath(connection.from).second == "dynamicIndex")
            connection.from = "dynamicIndexManager#1.dynamicIndex";
    }
}

void retargetLinearGradientConnections(s11n::File& file) {
    static const std::string kType = "linearGradientShader";
    for (s11n::Connection& connection : file.connections) {
        if (connection.to.compare(0, kType.size(), kType) != 0)
            continue;
        const std::string rest = connection.to.substr(kType.size());
        const size_t dot = rest.find('.');
        if (dot != std::string::npos)
            connection.to = kType + rest.substr(0, dot) + ".offset.x";
    }
}

} // namespace orrery
