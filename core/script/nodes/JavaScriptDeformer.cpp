#include "core/script/nodes/JavaScriptDeformer.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/script/DeformerExpression.h"

#include <string>
#include <vector>

namespace {

struct Ids {
    int array = getAttrId(requireDefinition_("javaScriptDeformer"), "array");
    int expression = getAttrId(requireDefinition_("javaScriptDeformer"), "expression");
};

const Ids& ids() {
    static const Ids attributeIds;
    return attributeIds;
}

} // namespace

void JavaScriptDeformer::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &JavaScriptDeformer::calcOut);
    runtime_.init({"def"});
}

void JavaScriptDeformer::shutdown() {}

bool JavaScriptDeformer::requiresShutdown() {
    return true;
}

void JavaScriptDeformer::calcOut(Var& out, InputManager& manager) {
    if (!isEnabled() || out.type() != typeid(PolyMesh))
        return;
    Attribute* array = getNodeAttribute(ids().array);
    const std::vector<Attribute*> inputs = array ? array->getChildren() : std::vector<Attribute*>();
    std::string expression;
    manager.pull<std::string>(manager.internal(ids().expression), expression);
    PolyMesh& mesh = *out.as_ptr<PolyMesh>();
    runtime_.evaluate(manager,
                      [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                          orrery::JSLayerContextData::Table& storedValues, orrery::JSCoreApi& module) {
                          orrery::calculateDeformerExpression(isolate, context, expression, inputs, manager,
                                                              mesh, storedValues, module);
                      });
}
