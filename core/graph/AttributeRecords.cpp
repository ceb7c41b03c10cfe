// Attribute records: the default record of an attribute, applying a record, comparing with one and
// producing one.

#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributeImpl.h"
#include "core/values/VarHandler.h"

#include <algorithm>

namespace {

bool isListOrDynamic(const AttributeDefinition* definition) {
    return definition->isList() || definition->isDynamic();
}

} // namespace

const AttributeData& Attribute::Impl::defaultData() const {
    const Attribute* parent = owner->parent_;
    if (!parent)
        return definition->defaultValue;
    const AttributeDefinition* parentDefinition = parent->definition();
    if (isListOrDynamic(parentDefinition)) {
        const AttributeData& parentData = parent->impl_->defaultData();
        const auto index = static_cast<size_t>(owner->index_);
        return index < parentData.list.size() ? parentData.list[index] : definition->defaultValue;
    }
    if (parentDefinition->isCompound()) {
        const AttributeData& parentData = parent->impl_->defaultData();
        const auto found = parentData.compound.find(owner->getPartialId());
        return found != parentData.compound.end() ? found->second : definition->defaultValue;
    }
    return parent->impl_->defaultData();
}

void Attribute::Impl::applyData(const AttributeData& data, bool rebuild, bool isReset) {
    std::vector<Attribute*>& children = owner->children_;
    if (definition->isDynamic()) {
        if (rebuild) {
            while (!children.empty())
                owner->eraseDynamicAttribute(children.back());
            for (size_t i = 0; i < data.list.size(); ++i)
                owner->insertDynamicAttribute(i, data.list[i].value.handler()->typeName());
        }
    } else if (definition->isList() && data.value.isValid()) {
        // The children made from a list value take positions 0, 1 ...: children already there would
        // leave positions, indices and ids out of step, so they go first.
        while (!children.empty())
            owner->destroyChild(children.size() - 1);
        const VarHandler* handler = data.value.handler();
        for (size_t i = 0; i < handler->childCount(data.value); ++i) {
            auto* child = new Attribute(owner, static_cast<int>(i));
            children.insert(children.begin() + static_cast<std::ptrdiff_t>(i), child);
            if (handler->childType(i) == child->getType()) {
                handler->parentToChild(data.value, child->value_, i);
                child->commitValue();
            } else {
                child->resetValue(true);
            }
        }
    } else if (definition->isList() && rebuild) {
        while (!children.empty())
            children.back()->eraseFromList();
        for (size_t i = 0; i < data.list.size(); ++i)
            children.insert(children.begin() + static_cast<std::ptrdiff_t>(i),
                            new Attribute(owner, static_cast<int>(i)));
    }
    if (isListOrDynamic(definition) && !(definition->isList() && data.value.isValid())) {
        for (size_t i = 0; i < children.size(); ++i) {
            if (i < data.list.size())
                children[i]->deserialize(data.list[i]);
            else
                children[i]->resetValue(rebuild);
        }
    } else if (definition->isCompound()) {
        for (Attribute* child : children)
            child->resetValue(true);
        for (const auto& [key, entry] : data.compound) {
            if (Attribute* child = owner->getChild(owner->id_ + "." + key))
                child->deserialize(entry);
        }
    } else if (definition->hasValue()) {
        if (data.value.isValid()) {
            owner->setValue(data.value);
        } else if (definition->defaultValue.value.isValid()) {
            owner->setValue(definition->defaultValue.value);
        } else {
            owner->value_.handler()->reset(owner->value_);
            owner->markDirty(true);
        }
    }
    if (!isReset) {
        if (!owner->parent_)
            owner->setAliasActive(data.isAliasActive);
        else if (isListOrDynamic(owner->parent_->definition()) && !data.instanceName.empty())
            owner->setInstanceName(data.instanceName);
    }
    if (!data.expression.empty()) {
        owner->setExpression(data.expression);
        owner->setExpressionEnabled(data.expressionEnabled);
        owner->markDirty(true);
    }
    owner->setLocked(data.locked);
    owner->setIgnoreCompConnect(data.compConnectIgnored);
    owner->setFixedAspectRatio(data.aspectRatio);
    for (const auto& [key, expression] : data.childExprs) {
        if (Attribute* child = owner->getChild(owner->id_ + "." + key)) {
            child->setExpression(expression.first);
            child->setExpressionEnabled(expression.second);
            child->markDirty(true);
        }
    }
}

bool Attribute::Impl::equalsData(const AttributeData& data) const {
    if (!definition->isStorable())
        return true;
    const std::vector<Attribute*>& children = owner->children_;
    if (isListOrDynamic(definition)) {
        if (data.list.size() != children.size())
            return false;
        for (size_t i = 0; i < children.size(); ++i) {
            if (!children[i]->impl_->equalsData(data.list[i]))
                return false;
        }
        return true;
    }
    if (definition->isCompound()) {
        return std::all_of(children.begin(), children.end(), [&data](const Attribute* child) {
            const auto found = data.compound.find(child->getPartialId());
            return found != data.compound.end() && child->impl_->equalsData(found->second);
        });
    }
    if (!owner->value_.isValid() || !data.value.isValid())
        return owner->value_.isValid() == data.value.isValid();
    return owner->value_.handler()->equals(owner->value_, data.value);
}

bool Attribute::isDefaultValue() const {
    const Attribute* judged = this;
    while (judged->parent_ && judged->parent_->definition()->hasValue())
        judged = judged->parent_;
    return judged->impl_->equalsData(judged->impl_->defaultData());
}

AttributeData Attribute::serialize(bool withStructure) const {
    AttributeData data;
    const AttributeDefinition* definition = impl_->definition;
    const bool childExpression = std::any_of(children_.begin(), children_.end(), [](const Attribute* child) {
        return !child->impl_->expression.empty();
    });
    const bool plain = isDefaultValue() && !childExpression && impl_->expression.empty();
    if (!plain || withStructure) {
        if (isListOrDynamic(definition)) {
            for (const Attribute* child : children_)
                data.list.push_back(child->serialize(true));
        } else if (definition->isCompound()) {
            for (const Attribute* child : children_)
                data.compound[child->getPartialId()] = child->serialize(false);
        } else {
            const bool dynamicChild = parent_ && parent_->definition()->isDynamic();
            // A copy of its own: the record must not change when the attribute does later.
            if (!plain || dynamicChild) {
                const Var& value = const_cast<Attribute*>(this)->getValue();
                data.value = value.handler()->clone(value);
            }
        }
    }
    data.isAliasActive = getAliasState() == AttributeAliasState::Active;
    if (parent_ && isListOrDynamic(parent_->definition()))
        data.instanceName = impl_->instanceName;
    if (!impl_->expression.empty()) {
        data.expression = impl_->expression;
        data.expressionEnabled = impl_->expressionEnabled;
    } else if (!definition->isCompound() && !definition->isList()) {
        for (const Attribute* child : children_) {
            if (!child->impl_->expression.empty())
                data.childExprs[child->getPartialId()] = {child->impl_->expression,
                                                          child->impl_->expressionEnabled};
        }
    }
    data.aspectRatio = impl_->aspectRatio;
    data.locked = impl_->locked;
    data.compConnectIgnored = impl_->ignoreCompConnect;
    return data;
}

void Attribute::deserialize(const AttributeData& data) {
    impl_->applyData(data, true, false);
}
