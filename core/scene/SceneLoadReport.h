#pragma once

#include <map>
#include <string>
#include <vector>

// What the last loaded scene file held that could not be applied: the scene keeps those records as
// written and saves them back while the nodes they belong to exist. For the application to show.
struct SceneLoadReport {
    bool empty() const {
        return !newerVersion && unknownNodeTypes.empty() && unknownAttributes.empty() &&
               refusedConnections.empty() && unloadedAssets.empty();
    }

    // The file's version, when it is newer than the one this program writes.
    bool newerVersion = false;
    std::string version;
    // Node type to the number of node records of that type without a definition.
    std::map<std::string, int> unknownNodeTypes;
    // "type.attribute" to the number of attribute records that nodes of the type do not have.
    std::map<std::string, int> unknownAttributes;
    // "from -> to" of each connection the graph refused.
    std::vector<std::string> refusedConnections;
    // Asset type to the number of asset records that no provider built.
    std::map<std::string, int> unloadedAssets;
};
