#pragma once

#include "core/scene/s11n/AttributeValueMigration.h"
#include "core/values/Var.h"

#include <string>
#include <vector>

namespace s11n {
struct File;
struct Node;
} // namespace s11n

namespace orrery {

// One attribute whose meaning or default changed: files older than threshold store it in the old
// convention, or rely on oldDefault where they do not store it.
struct AttributeConversion {
    std::string threshold;
    std::string nodeType;
    std::string attrId;
    Var oldDefault;
    ValueConverter convertValue;
    KeyframeConverter convertKeyframe;
    DrivenConverter convertDriven;
};

// The conversions of the "1.0.14" angle changes (arc start and end angles negated, the radial wipe's
// start angle turned by -90) and the "1.0.15" defaults made explicit (rectangle dimensions, cogwheel
// radius, thickness and hole radius), in the order they apply. The driven converters work on file.
std::vector<AttributeConversion> attributeConversions(s11n::File& file);

// Keeps a driven attribute right after its value's meaning changed: a new "math" node (display name
// "Compatibility", "first" = constant, "operation" = operation) takes every connection into the attribute
// on its "second" input and drives the attribute from its "id". It takes the smallest free id math#k
// with k above the number of math nodes in the file, and joins the hierarchy beside the driven node's
// parent. Without a "math" node type the attribute is left as it was and an error is logged.
void insertCompatibilityMathNode(s11n::File& file, const s11n::Node& node, const std::string& attrId,
                                 double constant, short operation);

} // namespace orrery
