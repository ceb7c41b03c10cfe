#include "core/script/nodes/JavaScriptNode.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/PointData.h"
#include "core/script/ExpressionRunner.h"
#include "core/text/RichText.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <string>

namespace {

struct Ids {
    int array = getAttrId(requireDefinition_("javaScript"), "array");
    int expression = getAttrId(requireDefinition_("javaScript"), "expression");
};

const Ids& ids() {
    static const Ids attributeIds;
    return attributeIds;
}

// The result as text for a text output; none for results that have no text form.
std::optional<std::string> resultText(const Var& result) {
    if (result.type() == typeid(std::string))
        return result.as<std::string>();
    if (result.type() == typeid(double))
        return fmt::format("{}", result.as<double>());
    if (result.type() == typeid(int))
        return fmt::format("{}", result.as<int>());
    if (result.type() == typeid(bool))
        return std::string(result.as<bool>() ? "true" : "false");
    return std::nullopt;
}

template <typename T> bool storeSame(Var& out, const Var& result) {
    if (out.type() != typeid(T) || result.type() != typeid(T))
        return false;
    out.set_value(result.as<T>());
    return true;
}

// Stores the script's result into "out" in the value type that "out" holds.
void storeResult(Var& out, const Var& result) {
    const std::type_info& held = out.type();
    if (held == typeid(std::string) || held == typeid(orrery::RichText)) {
        if (const std::optional<std::string> text = resultText(result)) {
            if (held == typeid(std::string))
                out.set_value(*text);
            else
                out.set_value(orrery::RichText(*text));
        }
        return;
    }
    if (held == typeid(num3<double>) && result.type() == typeid(num2<double>)) {
        const num2<double> point = result.as<num2<double>>();
        out.set_value(num3<double>{point.x, point.y, 0.0});
        return;
    }
    if (held == typeid(double) || held == typeid(int) || held == typeid(bool)) {
        // A failed run has already been reported; its value reads as 0 without a type error of its own.
        out.setFromDouble(result.isValid() ? result.as<double>() : 0.0);
        return;
    }
    if (storeSame<num2<double>>(out, result) || storeSame<num3<double>>(out, result) ||
        storeSame<num2<int>>(out, result) || storeSame<Color>(out, result) ||
        storeSame<PolyMesh>(out, result) || storeSame<PointData>(out, result))
        return;
    spdlog::debug("Unsupported type, got: {}, but needed: {}", result.handler()->typeName(),
                  out.handler()->typeName());
}

} // namespace

void JavaScriptNode::setup() {
    setNodeOutput("out", &JavaScriptNode::calcOut);
    Attribute* out = getNodeAttribute("out");
    out->context().addContextRequests(
        {context::contextId<context::Index>(), context::contextId<context::Count>()});
    out->context().setPullOnly();
    runtime_.init({});
}

void JavaScriptNode::shutdown() {}

bool JavaScriptNode::requiresShutdown() {
    return true;
}

void JavaScriptNode::calcOut(Var& out, InputManager& manager) {
    if (!isEnabled())
        return;
    Attribute* array = getNodeAttribute(ids().array);
    const std::vector<Attribute*> inputs = array ? array->getChildren() : std::vector<Attribute*>();
    std::string expression;
    manager.pull<std::string>(manager.internal(ids().expression), expression);
    Var result;
    runtime_.evaluate(manager, [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                                   orrery::JSLayerContextData::Table& storedValues,
                                   orrery::JSCoreApi& module) {
        result =
            orrery::calculateExpression(isolate, context, expression, inputs, manager, storedValues, module);
    });
    storeResult(out, result);
}
