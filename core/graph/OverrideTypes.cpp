#include "core/graph/OverrideTypes.h"

#include "core/graph/Attribute.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace orrery {

bool isSupportedOverrideType(Attribute* attr) {
    static const std::unordered_set<std::string> types{"double", "double2",  "color",   "string",
                                                       "font",   "richText", "double3", "int",
                                                       "int2",   "int4",     "bool",    "double4"};
    if (!attr || attr->inputAttr())
        return false;
    return types.contains(attr->getType());
}

bool isSupportedComponentType(Attribute* attr) {
    static const std::unordered_set<std::string> types{
        "double", "double2", "color", "string", "font",     "richText", "double3", "double4",
        "int4",   "int",     "int2",  "bool",   "polyMesh", "assetId",  "nodeId",  "enum"};
    if (!attr)
        return false;
    const std::string type = attr->getType();
    if (attr->inputAttr() && type != "nodeId" && type != "polyMesh" && type != "assetId")
        return false;
    return types.contains(type);
}

int indexForOverrideType(Attribute* attr) {
    static const std::unordered_map<std::string, int> slots{
        {"double", 4},   {"double2", 5},  {"color", 6},    {"string", 7}, {"font", 8},
        {"richText", 9}, {"double3", 10}, {"int", 11},     {"int2", 12},  {"bool", 13},
        {"nodeId", 14},  {"double4", 15}, {"assetId", 16}, {"int4", 17}};
    if (!attr)
        return -1;
    const auto found = slots.find(attr->getType());
    return found == slots.end() ? -1 : found->second;
}

} // namespace orrery
