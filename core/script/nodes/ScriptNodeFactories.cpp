#include "core/nodes/ScriptNodeFactories.h"

#include "core/script/nodes/JSMathNode.h"
#include "core/script/nodes/JavaScriptDeformer.h"
#include "core/script/nodes/JavaScriptNode.h"
#include "core/script/nodes/JavaScriptParticleModifier.h"
#include "core/script/nodes/JavaScriptShape.h"

namespace orrery {

std::unique_ptr<NodeBase> makeJSMathNode() {
    return std::make_unique<JSMathNode>();
}

std::unique_ptr<NodeBase> makeJavaScriptNode() {
    return std::make_unique<JavaScriptNode>();
}

std::unique_ptr<NodeBase> makeJavaScriptShape() {
    return std::make_unique<JavaScriptShape>();
}

std::unique_ptr<NodeBase> makeJavaScriptDeformer() {
    return std::make_unique<JavaScriptDeformer>();
}

std::unique_ptr<NodeBase> makeJavaScriptParticleModifier() {
    return std::make_unique<JavaScriptParticleModifier>();
}

} // namespace orrery
