#pragma once

#include "core/values/Var.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The stored state of one attribute with its child tree: what scene files keep of it, what applying a
// record restores and what every attribute definition keeps as its default.
struct AttributeData {
    // Invalid when no value is stored.
    Var value;
    std::string instanceName;
    bool isAliasActive = false;
    bool compConnectIgnored = false;
    double aspectRatio = 0.0;
    bool locked = false;
    std::string expression;
    bool expressionEnabled = true;
    // Expressions of the components of a value, by the child's partial id: (text, enabled).
    std::unordered_map<std::string, std::pair<std::string, bool>> childExprs;
    // Items of a list or dynamic attribute, in index order.
    std::vector<AttributeData> list;
    // Children of a compound attribute, by partial id.
    std::map<std::string, AttributeData> compound;
};
