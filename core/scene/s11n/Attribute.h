#pragma once

#include "core/graph/AttributeData.h"
#include "core/values/Var.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace s11n {

struct ChildExpression {
    std::string expression;
    bool expressionEnabled = true;
};

// The scene file's record of one attribute: the fields of AttributeData, member by member, with their
// JSON form. A record uses either its value (with its type name) or its list or compound children.
struct Attribute {
    Attribute() = default;
    explicit Attribute(const AttributeData& data);
    AttributeData toData() const;

    // Keys with nothing to say are left out, so a record at its defaults is an empty object.
    nlohmann::json encode() const;
    // Not an object: a default record. A "childExprs" entry with both keys of the wrong kinds lets the
    // JSON library's type error through; callers treat the input as invalid.
    static Attribute decode(const nlohmann::json& json);

    Var value;
    std::string instanceName;
    bool isAliasActive = false;
    bool compConnectIgnored = false;
    double aspectRatio = 0.0;
    bool locked = false;
    std::string expression;
    bool expressionEnabled = true;
    std::unordered_map<std::string, ChildExpression> childExprs;
    std::vector<Attribute> list;
    std::map<std::string, Attribute> compound;
};

} // namespace s11n
