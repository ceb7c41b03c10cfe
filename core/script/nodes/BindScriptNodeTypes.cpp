#include "core/script/nodes/BindScriptNodeTypes.h"

#include "core/graph/NodeClassRegistry.h"
#include "core/script/nodes/JSMathNode.h"
#include "core/script/nodes/JavaScriptDeformer.h"
#include "core/script/nodes/JavaScriptNode.h"
#include "core/script/nodes/JavaScriptParticleModifier.h"
#include "core/script/nodes/JavaScriptShape.h"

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
    bindClass<JavaScriptShape>(registry, "javaScriptShape");
    bindClass<JavaScriptDeformer>(registry, "javaScriptDeformer");
    bindClass<JavaScriptParticleModifier>(registry, "javaScriptModifier");
}

} // namespace orrery
