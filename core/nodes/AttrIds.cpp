#include "core/nodes/AttrIds.h"

#include "core/graph/NodeClassRegistry.h"

namespace orrery {

int attrIdOf(const char* nodeType, const char* attribute) {
    return getAttrId(requireDefinition_(nodeType), attribute);
}

} // namespace orrery
