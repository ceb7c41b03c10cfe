#include "core/graph/Attribute.h"

#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributeImpl.h"
#include "core/graph/NodeBase.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

std::uint64_t gAttributeVisitCounter = 0;
std::uint64_t gAttributeLinkGeneration = 0;

namespace {

bool hasLimitsBelow(const AttributeDefinition* definition) {
    if (definition->hardMin() || definition->hardMax())
        return true;
    for (size_t i = 0; i < definition->childCount(); ++i) {
        const AttributeDefinition* child = definition->getChild(i);
        if (child && hasLimitsBelow(child))
            return true;
    }
    return false;
}

std::string childIdOf(const Attribute* parent, int index) {
    const AttributeDefinition* definition = parent->definition();
    if (definition->isList())
        return parent->getId() + "." + std::to_string(index);
    const AttributeDefinition* child = definition->getChild(static_cast<size_t>(index));
    return parent->getId() + "." + (child ? child->getId() : std::string());
}

} // namespace

void forEachAncestor(Attribute* attribute, const std::function<void(Attribute*)>& callback) {
    for (Attribute* ancestor = attribute->getParent(); ancestor; ancestor = ancestor->getParent())
        callback(ancestor);
}

void forEachDescendant(Attribute* attribute, const std::function<void(Attribute*)>& callback) {
    for (Attribute* child : attribute->getChildren()) {
        callback(child);
        forEachDescendant(child, callback);
    }
}

Attribute::Attribute(const AttributeDefinition* definition, const std::string& id, NodeBase* node)
    : impl_(std::make_unique<Impl>(this)), port_(std::make_unique<Port>(this)),
      context_(std::make_unique<Context>()), node_(node), id_(id) {
    impl_->definition = definition;
    impl_->isIdAttribute = id == "id";
    impl_->hasLimits = hasLimitsBelow(definition);
    value_ = definition->defaultValue.value.handler()->makeDefault();
    setAliasState(definition->getAliasState());
    impl_->createChildren();
}

Attribute::Attribute(Attribute* parent, int index)
    : Attribute(parent->definition()->getChild(static_cast<size_t>(index)), childIdOf(parent, index),
                parent->node_) {
    index_ = index;
    parent_ = parent;
}

Attribute::~Attribute() {
    port_->deinit();
    for (Attribute* aliaser : impl_->aliasers)
        aliaser->impl_->aliasTarget = nullptr;
    impl_->aliasers.clear();
    if (impl_->aliasTarget)
        impl_->aliasTarget->impl_->aliasers.erase(this);
    if (node_)
        node_->_willDeleteAttr(this);
    for (Attribute* child : children_)
        delete child;
    children_.clear();
    ++gAttributeLinkGeneration;
}

void Attribute::Impl::createChildren() {
    const AttributeDefinition* definition = owner->definition();
    size_t wanted = owner->children_.size();
    if (definition->isCompound())
        wanted = definition->childCount();
    else if (owner->value_.isValid())
        wanted = owner->value_.handler()->childCount(owner->value_);
    // A value whose handler reports elements but whose definition describes none (a typed list value)
    // gets no children: they would have no definition.
    for (size_t n = owner->children_.size(); n < wanted && definition->getChild(n); ++n)
        owner->children_.insert(owner->children_.begin() + static_cast<std::ptrdiff_t>(n),
                                new Attribute(owner, static_cast<int>(n)));
    ++gAttributeLinkGeneration;
}

std::string Attribute::getPartialId() const {
    const size_t dot = id_.rfind('.');
    return dot == std::string::npos ? id_ : id_.substr(dot + 1);
}

std::string Attribute::getNodeId() const {
    return node_ ? node_->getId() : std::string();
}

AttributePath Attribute::getPath() const {
    return AttributePath(getNodeId(), id_);
}

const std::string& Attribute::getType() const {
    return impl_->definition->getType();
}

const AttributeDefinition* Attribute::definition() const {
    return impl_->definition;
}

std::string Attribute::childType(size_t index) const {
    const AttributeDefinition* definition = impl_->definition;
    if (definition->isList())
        return definition->listChildType();
    const AttributeDefinition* child = definition->getChild(index);
    return child ? child->getType() : std::string();
}

Attribute* Attribute::topmost() {
    Attribute* top = this;
    while (top->parent_)
        top = top->parent_;
    return top;
}

const Attribute* Attribute::topmost() const {
    return const_cast<Attribute*>(this)->topmost();
}

Attribute* Attribute::getChild(size_t index) {
    return index < children_.size() ? children_[index] : nullptr;
}

const Attribute* Attribute::getChild(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

const Attribute* Attribute::getChild(const std::string& name) const {
    return const_cast<Attribute*>(this)->getChild(name);
}

Attribute* Attribute::getChild(const std::string& name) {
    if (name.size() < id_.size())
        return nullptr;
    if (name.size() == id_.size())
        return this;
    const size_t start = id_.size() + 1;
    const size_t end = name.find('.', start);
    const std::string component = start > name.size()
                                      ? std::string()
                                      : name.substr(start, end == std::string::npos ? end : end - start);
    const bool numeric = !component.empty() && std::all_of(component.begin(), component.end(),
                                                           [](char c) { return c >= '0' && c <= '9'; });
    if (numeric) {
        // Digits are read until the number passes the child count, so any length of text is safe.
        size_t position = 0;
        for (char digit : component) {
            position = position * 10 + static_cast<size_t>(digit - '0');
            if (position >= children_.size())
                break;
        }
        return position < children_.size() ? children_[position]->getChild(name) : nullptr;
    }
    const std::string childId = id_ + "." + component;
    for (Attribute* child : children_) {
        if (child->id_ == childId)
            return child->getChild(name);
    }
    return nullptr;
}

Attribute::Visitor Attribute::visitor() {
    return Visitor(*this);
}

const PersistentData& Attribute::persistentData() const {
    return impl_->persistentData;
}

PersistentData& Attribute::persistentData_() {
    return impl_->persistentData;
}

Attribute* Attribute::inputAttr() const {
    return port_->inputAttr();
}

NodeBase* Attribute::inputNode() const {
    return port_->inputNode();
}

AttributePath Attribute::inputPath() const {
    const Attribute* input = port_->inputAttr();
    return input ? input->getPath() : AttributePath();
}

const Var& Attribute::getValue() {
    updateValue();
    return value_;
}

void Attribute::updateValue() {
    update_(nullptr);
}

void Attribute::setValue(const Var& value) {
    setValue_(value);
    markDirty(false);
}

void Attribute::setValue_(const Var& value) {
    value.copy_into(value_);
    commitValue();
}

void Attribute::updateParent_() {
    for (Attribute* attribute = this; attribute->parent_; attribute = attribute->parent_) {
        Attribute* parent = attribute->parent_;
        parent->value_.handler()->childToParent(attribute->value_, parent->value_,
                                                static_cast<size_t>(attribute->index_));
    }
}

void Attribute::updateChildren_() {
    for (size_t i = 0; i < children_.size(); ++i) {
        value_.handler()->parentToChild(value_, children_[i]->value_, i);
        children_[i]->updateChildren_();
    }
}

void Attribute::commitValue() {
    if (impl_->definition->isList())
        impl_->createChildren();
    updateParent_();
    updateChildren_();
    const auto constrain = [](Attribute* attribute) {
        if (!attribute->valueConstraint_)
            return;
        attribute->valueConstraint_(attribute->value_);
        attribute->updateParent_();
        attribute->updateChildren_();
    };
    constrain(this);
    forEachAncestor(this, constrain);
    forEachDescendant(this, constrain);
}

void Attribute::resetValue(bool rebuild) {
    if (parent_ && parent_->definition()->hasValue()) {
        parent_->impl_->getDefaultVar(value_, static_cast<size_t>(index_));
        markDirty(true);
    }
    impl_->applyData(impl_->defaultData(), rebuild, true);
    markDirty(false);
}

void Attribute::Impl::getDefaultVar(Var& out, size_t i) const {
    const Attribute* parent = owner->parent_;
    if (parent && parent->definition()->hasValue()) {
        owner->value_.handler()->withDefault([&](Var& temporary) {
            parent->impl_->getDefaultVar(temporary, static_cast<size_t>(owner->index_));
            temporary.handler()->parentToChild(temporary, out, i);
        });
    } else if (owner->definition()->hasValue()) {
        const Var& defaultValue = defaultData().value;
        defaultValue.handler()->parentToChild(defaultValue, out, i);
    }
}

void Attribute::setValueConstraint(ValueConstraint constraint) {
    valueConstraint_ = std::move(constraint);
}

bool Attribute::isStorable() const {
    return impl_->definition->isStorable();
}

void Attribute::setOutputFunction(OutputFunction function) {
    if (parent_) {
        spdlog::debug("Cannot set output function to a non-root attribute {}.", getPath().toString());
        return;
    }
    outputFunction_ = std::move(function);
    setOutput();
}

void Attribute::setOutput() {
    isOutput_ = true;
    forEachAncestor(this, [](Attribute* attribute) { attribute->isOutput_ = true; });
    forEachDescendant(this, [](Attribute* attribute) { attribute->isOutput_ = true; });
}

bool Attribute::locked() const {
    return impl_->locked;
}

void Attribute::setLocked(bool locked) {
    impl_->locked = locked;
}

double Attribute::getAspectRatio() const {
    return impl_->aspectRatio;
}

void Attribute::setFixedAspectRatio(double ratio) {
    impl_->aspectRatio = ratio;
}

bool Attribute::canHaveAspectRatio() const {
    return impl_->definition->canLockAspectRatio() &&
           (value_.type() == typeid(num2<double>) || value_.type() == typeid(num2<int>));
}

bool Attribute::ignoreCompConnect() const {
    return impl_->ignoreCompConnect;
}

void Attribute::setIgnoreCompConnect(bool ignore) {
    impl_->ignoreCompConnect = ignore;
}

void Attribute::setAutoPull() {
    if (impl_->definition->isReadOnly())
        autoPulls_ = true;
}

void Attribute::setExpression(const std::string& expression) {
    impl_->expression = expression;
    markDirty(true);
}

void Attribute::setExpressionEnabled(bool enabled) {
    impl_->expressionEnabled = enabled;
    markDirty(true);
}

bool Attribute::usesExpression() const {
    return impl_->expressionEnabled && !impl_->expression.empty();
}

std::string& Attribute::getExpression() {
    return impl_->expression;
}

bool Attribute::isExpressionEnabled() const {
    return impl_->expressionEnabled;
}

void Attribute::setAlias(Attribute* target) {
    if (target && target->id_ != id_) {
        spdlog::debug("Cannot alias mismatching attributes {} and {}.", id_, target->id_);
        return;
    }
    if (impl_->aliasTarget)
        impl_->aliasTarget->impl_->aliasers.erase(this);
    impl_->aliasTarget = target;
    if (target)
        target->impl_->aliasers.insert(this);
    ++gAttributeLinkGeneration;
}

Attribute* Attribute::getAlias() const {
    if (impl_->aliasTarget)
        return impl_->aliasTarget;
    const Attribute* top = topmost();
    if (top != this && top->impl_->aliasTarget)
        return top->impl_->aliasTarget->getChild(id_);
    return nullptr;
}

void Attribute::setAliasState(AttributeAliasState state) {
    if (!isOutput_)
        aliasState_ = state;
}

AttributeAliasState Attribute::getAliasState() const {
    return topmost()->aliasState_;
}

bool Attribute::isAliasActive() const {
    const AttributeAliasState state = getAliasState();
    return state == AttributeAliasState::Active || state == AttributeAliasState::AlwaysActive;
}

void Attribute::setAliasActive(bool active) {
    if (isOutput_)
        return;
    Attribute* top = topmost();
    if (top->aliasState_ != AttributeAliasState::AlwaysActive)
        top->aliasState_ = active ? AttributeAliasState::Active : AttributeAliasState::Inactive;
    // Whichever attribute now carries the value, what depends on it must look again.
    ++gAttributeLinkGeneration;
    markDirty(false);
}

void Attribute::cleanCycleChecker() {
    impl_->cycleCache.clear();
}

void Attribute::unmount() {
    port_->unmount();
}
