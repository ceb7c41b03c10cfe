#include "applayer/commands/ListElement.h"

#include "api/Api.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributePath.h"

namespace orrery {

Attribute* findListElement(Api* api, const std::string& pathText) {
    const AttributePath path(pathText);
    Attribute* element = api->getAttribute(path.nodeId, path.attrId);
    if (!element || !element->getParent() || !element->getParent()->definition()->isList())
        return nullptr;
    return element;
}

} // namespace orrery
