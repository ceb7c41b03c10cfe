#include "core/graph/AttrTypeCheck.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"

#include <algorithm>
#include <string_view>

namespace orrery {

bool attrTypeCheck(Attribute* attribute) {
    if (!attribute || !attribute->definition() || !attribute->definition()->isExpressionAllowed())
        return false;
    static constexpr std::string_view kTypes[] = {"double", "double2", "double3", "int",
                                                  "int2",   "int3",    "color"};
    return std::find(std::begin(kTypes), std::end(kTypes), attribute->getType()) != std::end(kTypes);
}

} // namespace orrery
