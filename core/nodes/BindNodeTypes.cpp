#include "core/nodes/BindNodeTypes.h"

#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/NodeTypeTable.h"

namespace orrery {

void bindNodeTypesAndClasses(IShaderProvider* shaderProvider, ITextureProvider* textureProvider) {
    NodeClassRegistry& registry = *NodeClassRegistry::Default();
    for (const NodeTypeRow& row : nodeTypeTable()) {
        if (row.bind)
            row.bind(registry, row.type, shaderProvider, textureProvider);
    }
}

} // namespace orrery
