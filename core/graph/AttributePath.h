#pragma once

#include <string>

// A node id and an attribute id; as text the node id, ".", and the attribute id. The address used by
// connections, commands, controls and the control centre.
struct AttributePath {
    AttributePath() = default;
    AttributePath(const std::string& nodeId, const std::string& attrId);
    // Split at the first ".": the attribute id keeps any further dots; without a dot the whole text is
    // the node id.
    explicit AttributePath(const std::string& text);

    std::string toString() const;
    // Both parts empty: the path of nothing, as refused connections return.
    bool empty() const { return nodeId.empty() && attrId.empty(); }
    bool operator==(const AttributePath&) const = default;

    std::string nodeId;
    std::string attrId;
};
