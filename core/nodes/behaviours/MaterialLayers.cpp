#include "core/nodes/behaviours/MaterialLayers.h"

#include "core/geometry/Shader.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/ElementNode.h"

namespace orrery {

namespace {

bool paints(const Shader& layer) {
    return layer.shader || layer.refresh;
}

bool shaderNodeHidden(Attribute* connection) {
    const auto* element = dynamic_cast<const ElementNode*>(connection->inputNode());
    return element && element->isHiddenByAttr();
}

} // namespace

void appendMaterialLayers(Attribute* list, InputManager& manager, bool readDisabled,
                          std::vector<Shader>& layers) {
    if (!list)
        return;
    for (Attribute* entry : list->getChildren()) {
        Attribute* connection = entry->getChild(size_t(0));
        Attribute* enabled = entry->getChild(size_t(1));
        if (!connection)
            continue;
        if (!readDisabled && !manager.value<bool>(enabled))
            continue;
        if (shaderNodeHidden(connection))
            continue;
        Shader layer = manager.value<Shader>(connection);
        if (readDisabled && !manager.value<bool>(enabled))
            continue;
        if (paints(layer))
            layers.push_back(std::move(layer));
    }
}

} // namespace orrery
