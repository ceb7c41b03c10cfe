#include "core/nodes/ScriptNodeFactories.h"

#include "core/script/nodes/JSMathNode.h"
#include "core/script/nodes/JavaScriptNode.h"

namespace orrery {

std::unique_ptr<NodeBase> makeJSMathNode() {
    return std::make_unique<JSMathNode>();
}

std::unique_ptr<NodeBase> makeJavaScriptNode() {
    return std::make_unique<JavaScriptNode>();
}

} // namespace orrery
