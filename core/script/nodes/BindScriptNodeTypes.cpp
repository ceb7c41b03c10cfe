#include "core/script/nodes/BindScriptNodeTypes.h"

#include "core/graph/NodeClassRegistry.h"
#include "core/script/nodes/JSMathNode.h"
#include "core/script/nodes/JavaScriptNode.h"

#include <memory>

namespace orrery {
namespace {

template <typename T> void bindClass(NodeClassRegistry& registry, const char* type) {
    registry.setCreator(type, [] { return std::make_unique<T>(); });
}

} // namespace

void bindScriptNodeTypes() {
    NodeClassRegistry& registry = *NodeClassRegistry::Default();
    bindClass<JSMathNode>(registry, "jsmath");
    bindClass<JavaScriptNode>(registry, "javaScript");
}

} // namespace orrery
