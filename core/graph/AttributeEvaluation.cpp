// Pull evaluation, dirty propagation and context requirements of attributes.

#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributeImpl.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeBasePrivate.h"
#include "core/util/expression/EvaluateExpression.h"
#include "core/values/AnyVar.h"
#include "core/values/NodeId.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"
#include "core/values/VarHandler.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

bool Attribute::cacheUsable(const Var& out, const InputManager* manager) const {
    if (!out.isValid() || !value_.isValid())
        return false;
    const bool convertible = out.type() == value_.type() || out.handler()->canConvert(value_.type()) ||
                             value_.handler()->canConvert(out.type());
    return convertible && !context_->isDependent(manager);
}

void Attribute::serveCache(Var& out, const InputManager* manager) {
    update_(manager);
    value_.copy_into(out);
}

void Attribute::pull(Var& out, const InputManager* manager) {
    if (!out.isValid() || out.type() == typeid(AnyVar))
        return;
    if (impl_->isIdAttribute) {
        if (out.type() == typeid(NodeId))
            out.set_value(NodeId{node_});
        else if (Attribute* output = node_ ? node_->getDefaultOutput() : nullptr)
            output->pull(out, manager);
        return;
    }
    const bool usable = cacheUsable(out, manager);
    if (port_->input_) {
        if (usable)
            serveCache(out, manager);
        else
            pullInput(out, manager, true);
        return;
    }
    if (!port_->relativeInputs_.empty()) {
        if (usable) {
            serveCache(out, manager);
            return;
        }
        Attribute* first = *port_->relativeInputs_.begin();
        Attribute* saved = first->id_.size() >= id_.size() ? first : this;
        saved->impl_->restorable([&] {
            const std::vector<Attribute*> relatives(port_->relativeInputs_.begin(),
                                                    port_->relativeInputs_.end());
            for (Attribute* relative : relatives) {
                relative->pullInput(relative->value_, manager, true);
                relative->commitValue();
            }
            value_.copy_into(out);
        });
        return;
    }
    if (!isOutput_ || usable) {
        serveCache(out, manager);
        return;
    }
    if (!parent_) {
        computeValue(out, manager, true);
        return;
    }
    Attribute* top = topmost();
    top->impl_->restorable([&] {
        top->computeValue(top->value_, manager, true);
        top->commitValue();
        value_.copy_into(out);
    });
}

void Attribute::Impl::restorable(const std::function<void()>& operation) {
    owner->value_.handler()->withDefault([&](Var& saved) {
        owner->value_.copy_into(saved);
        operation();
        owner->setValue_(saved);
    });
}

void Attribute::refresh(const InputManager* manager) {
    if (!((isDirty_ && value_.type() != typeid(AnyVar)) || autoPulls_))
        return;
    if (isOutput_)
        computeValue(value_, manager, false);
    else
        pullInput(value_, manager, false);
    commitValue();
    isDirty_ = false;
}

void Attribute::update_(const InputManager* manager) {
    if (impl_->isIdAttribute)
        return;
    for (Attribute* attribute = this; attribute; attribute = attribute->parent_)
        attribute->refresh(manager);
    forEachDescendant(this, [manager](Attribute* descendant) { descendant->refresh(manager); });
}

void Attribute::pullInput(Var& out, const InputManager* manager, bool inheritContext) {
    Attribute* used = port_->inputUsed_;
    if (!used || impl_->busy > 0)
        return;
    ++impl_->busy;
    InputManager step(this, manager, inheritContext);
    used->pull(out, &step);
    if (impl_->hasLimits)
        Impl::applyLimits(out, impl_->definition);
    if (port_->inputNode())
        applyExpressions(out);
    --impl_->busy;
}

namespace {

template <typename Tuple, typename Number> Number& componentOf(Tuple& tuple, size_t index) {
    if constexpr (requires { tuple.z; }) {
        if (index == 2)
            return tuple.z;
    }
    return index == 0 ? tuple.x : tuple.y;
}

// Each child with an expression works on its component of the value.
template <typename Tuple, typename Number>
bool applyComponentExpressions(Var& out, const std::vector<Attribute*>& children, std::string& error) {
    if (out.type() != typeid(Tuple))
        return false;
    Tuple* tuple = out.as_ptr<Tuple>();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->usesExpression())
            Attribute::Impl::applyExpression(componentOf<Tuple, Number>(*tuple, i),
                                             children[i]->getExpression(), error);
    }
    return true;
}

} // namespace

void Attribute::applyExpressions(Var& out) {
    const bool childExpression = std::any_of(children_.begin(), children_.end(),
                                             [](const Attribute* child) { return child->usesExpression(); });
    if (childExpression && children_.size() == 2) {
        applyComponentExpressions<num2<double>, double>(out, children_, expressionError_) ||
            applyComponentExpressions<num2<int>, int>(out, children_, expressionError_);
    } else if (childExpression && children_.size() == 3) {
        applyComponentExpressions<num3<double>, double>(out, children_, expressionError_) ||
            applyComponentExpressions<num3<int>, int>(out, children_, expressionError_);
        return;
    }
    if (!usesExpression())
        return;
    if (out.type() == typeid(double))
        Impl::applyExpression(*out.as_ptr<double>(), impl_->expression, expressionError_);
    else if (out.type() == typeid(int))
        Impl::applyExpression(*out.as_ptr<int>(), impl_->expression, expressionError_);
}

namespace {

// A text that starts with an operator continues the incoming value ("*2", "+10").
bool startsWithOperator(const std::string& expression) {
    const size_t first = expression.find_first_not_of(" \t\r\n");
    return first != std::string::npos &&
           std::string_view("+-*/%^=<>!&|").find(expression[first]) != std::string::npos;
}

// The text evaluated for an expression on an incoming value: the text itself when it names "value";
// "value" and the text when the text starts with an operator, so the number keeps its precision; the
// number printed and the text otherwise.
std::string expressionText(const std::string& expression, const std::string& printed) {
    if (expression.find("value") != std::string::npos)
        return expression;
    if (startsWithOperator(expression))
        return "value" + expression;
    return printed + expression;
}

} // namespace

void Attribute::Impl::applyExpression(double& number, const std::string& expression, std::string& error) {
    const std::string text = expressionText(expression, fmt::format("{:f}", number));
    number = orrery::evaluateExpression(text, error, {{"value", number}});
}

void Attribute::Impl::applyExpression(int& number, const std::string& expression, std::string& error) {
    const std::string text = expressionText(expression, std::to_string(number));
    number = orrery::truncateToInt(orrery::evaluateExpression(text, error, {{"value", double(number)}}));
}

void Attribute::computeValue(Var& out, const InputManager* manager, bool inheritContext) {
    if (!outputFunction_) {
        spdlog::debug("Attribute has no output function binding {}", getPath().toString());
        return;
    }
    if (impl_->busy > 0)
        return;
    ++impl_->busy;
    InputManager step(this, manager, inheritContext);
    outputFunction_(out, step);
    --impl_->busy;
}

namespace {

// Raised to the minimum, then lowered to the maximum, so a maximum below the minimum wins; a NaN becomes
// the first limit that applies.
template <typename T> T clampToLimits(T value, const AttributeDefinition* definition) {
    const auto limit = [](double bound) {
        if constexpr (std::is_same_v<T, int>)
            return orrery::truncateToInt(bound);
        else
            return bound;
    };
    if (definition->hardMin() && !(value >= limit(*definition->hardMin())))
        value = limit(*definition->hardMin());
    if (definition->hardMax() && !(value <= limit(*definition->hardMax())))
        value = limit(*definition->hardMax());
    return value;
}

void clampScalar(Var& value, const AttributeDefinition* definition) {
    if (!definition->hardMin() && !definition->hardMax())
        return;
    if (value.type() == typeid(int))
        value.set_value(clampToLimits(value.as<int>(), definition));
    else if (value.type() == typeid(double))
        value.set_value(clampToLimits(value.as<double>(), definition));
}

} // namespace

void Attribute::Impl::applyLimits(Var& value, const AttributeDefinition* definition) {
    clampScalar(value, definition);
    for (size_t i = 0; i < definition->childCount(); ++i) {
        const AttributeDefinition* child = definition->getChild(i);
        if (!child || (!child->hardMin() && !child->hardMax()))
            continue;
        const Var& childDefault = child->defaultValue.value;
        if (childDefault.type() != typeid(int) && childDefault.type() != typeid(double))
            continue;
        Var component = childDefault.handler()->makeDefault();
        value.handler()->parentToChild(value, component, i);
        clampScalar(component, child);
        value.handler()->childToParent(component, value, i);
    }
}

void Attribute::markDirty(bool commit) {
    DependencyGraph* graph = node_ ? node_->d->graph : nullptr;
    if (graph)
        graph->aquireLock();
    if (commit)
        commitValue();
    dirty();
    if (graph)
        graph->releaseLock();
}

void Attribute::dirty() {
    const std::uint64_t stamp = ++gAttributeVisitCounter;
    std::vector<Attribute*> pending{this};
    const auto markAndExpand = [&pending](Attribute* attribute) {
        attribute->markChanged_();
        Visitor(*attribute).visitAffected([&pending](Attribute* affected) { pending.push_back(affected); });
    };
    while (!pending.empty()) {
        Attribute* attribute = pending.back();
        pending.pop_back();
        if (attribute->impl_->visitStamp == stamp)
            continue;
        attribute->impl_->visitStamp = stamp;
        markAndExpand(attribute);
        forEachAncestor(attribute, markAndExpand);
        forEachDescendant(attribute, markAndExpand);
    }
}

void Attribute::markChanged_() {
    if (impl_->busy > 0)
        return;
    ++impl_->busy;
    if (port_->input_ || (isOutput_ && !parent_))
        isDirty_ = true;
    if (node_)
        node_->_markAttrChanged(this);
    --impl_->busy;
}

bool Attribute::needsContextRequirementsUpdate() const {
    return impl_->needsContextUpdate;
}

void Attribute::updateContextRequirements(AttributeSet* visited) {
    DependencyGraph* graph = node_ ? node_->d->graph : nullptr;
    if (graph && graph->isReconfigureLocked()) {
        impl_->needsContextUpdate = true;
        graph->setNeedsContextUpdate();
        return;
    }
    AttributeSet local;
    AttributeSet& shared = visited ? *visited : local;
    impl_->updateContextRequests(shared);
    visitor().visitAllAffected(
        [&shared](Attribute* affected) { affected->impl_->updateContextRequests(shared); });
}

void Attribute::Impl::updateContextRequests(AttributeSet& visited) {
    // Post-order over the affecters with a work list: each attribute gathers its family's own requests
    // and, once an affecter is done, that affecter's gathered requests.
    struct Step {
        Attribute* attribute;
        std::vector<Attribute*> affecters;
        size_t next = 0;
    };
    std::vector<Step> steps;
    const auto enter = [&](Attribute* attribute) {
        if (!visited.insert(attribute).second)
            return false;
        attribute->impl_->needsContextUpdate = false;
        Context& gathered = *attribute->context_;
        gathered.clear();
        Step step{attribute, {}};
        Visitor(*attribute).visitSiblingsAndSelf([&](Attribute* member) {
            gathered.append(*member->context_);
            Visitor(*member).visitAffecters([&](Attribute* affecter) { step.affecters.push_back(affecter); });
        });
        steps.push_back(std::move(step));
        return true;
    };
    if (!enter(owner))
        return;
    while (!steps.empty()) {
        const size_t current = steps.size() - 1;
        if (steps[current].next < steps[current].affecters.size()) {
            Attribute* affecter = steps[current].affecters[steps[current].next];
            if (!enter(affecter)) {
                steps[current].attribute->context_->appendAll(*affecter->context_);
                ++steps[current].next;
            }
            continue;
        }
        Attribute* done = steps[current].attribute;
        steps.pop_back();
        if (!steps.empty()) {
            steps.back().attribute->context_->appendAll(*done->context_);
            ++steps.back().next;
        }
    }
}

void Attribute::Context::append(const Context& other) {
    gatheredContextRequests_.insert(other.contextRequests_.begin(), other.contextRequests_.end());
    gatheredNodeRequests_.insert(other.nodeRequests_.begin(), other.nodeRequests_.end());
}

void Attribute::Context::appendAll(const Context& other) {
    gatheredContextRequests_.insert(other.gatheredContextRequests_.begin(),
                                    other.gatheredContextRequests_.end());
    gatheredNodeRequests_.insert(other.gatheredNodeRequests_.begin(), other.gatheredNodeRequests_.end());
}

void Attribute::Context::clear() {
    gatheredContextRequests_.clear();
    gatheredNodeRequests_.clear();
}

bool Attribute::Context::isDependent(const InputManager* manager) const {
    if (pullOnly_)
        return true;
    if (!manager)
        return false;
    if (!gatheredContextRequests_.empty() && manager->hasMatchingContext(gatheredContextRequests_))
        return true;
    if (!gatheredNodeRequests_.empty())
        return manager->hasMatchingNodeContext(gatheredNodeRequests_);
    return false;
}
