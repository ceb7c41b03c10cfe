#include "core/script/nodes/JSMathNode.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/PullDoubleList.h"
#include "core/script/ExpressionRunner.h"
#include "core/script/ScriptIsolate.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>

#include <string>

namespace {

struct Ids {
    int array = getAttrId(requireDefinition_("jsmath"), "array");
    int expression = getAttrId(requireDefinition_("jsmath"), "expression");
};

const Ids& ids() {
    static const Ids attributeIds;
    return attributeIds;
}

} // namespace

JSMathNode::~JSMathNode() {
    context_.Reset();
}

void JSMathNode::setup() {
    setNodeOutput("out", &JSMathNode::calcOut);
    if (isolate_)
        return;
    isolate_ = v8::Isolate::GetCurrent();
    if (!isolate_) {
        spdlog::error("jsmath: no script isolate is entered as the node is set up; it outputs 0.");
        return;
    }
    v8::Isolate::Scope isolateScope(isolate_);
    v8::HandleScope scope(isolate_);
    context_.Reset(isolate_, orrery::newScriptContext(isolate_));
}

void JSMathNode::calcOut(Var& out, InputManager& manager) {
    if (!isEnabled())
        return;
    const std::vector<double> values = pullDoubleList(manager, ids().array);
    std::string expression;
    manager.pull<std::string>(manager.internal(ids().expression), expression);
    if (!isolate_) {
        out.set_value(0.0);
        return;
    }
    v8::Isolate::Scope isolateScope(isolate_);
    v8::HandleScope scope(isolate_);
    out.set_value(orrery::calculateNumericExpression(isolate_, context_.Get(isolate_), expression, values));
}
