#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributeImpl.h"
#include "core/graph/NodeBase.h"

#include <set>
#include <vector>

Attribute::Visitor::Visitor(Attribute& attribute) : attribute_(attribute) {}

void Attribute::Visitor::visitParents(const Callback& callback) const {
    forEachAncestor(&attribute_, callback);
}

void Attribute::Visitor::visitChildren(const Callback& callback) const {
    forEachDescendant(&attribute_, callback);
}

void Attribute::Visitor::visitSiblings(const Callback& callback) const {
    visitParents(callback);
    visitChildren(callback);
}

void Attribute::Visitor::visitSiblingsAndSelf(const Callback& callback) const {
    callback(&attribute_);
    visitSiblings(callback);
}

void Attribute::Visitor::visitListeners(const Callback& callback) const {
    std::set<Attribute*> handled;
    const auto handle = [&](Attribute* attribute) {
        if (!handled.insert(attribute).second)
            return;
        const Port& port = *attribute->port_;
        for (Attribute* listener : port.notified_)
            callback(listener);
        for (Attribute* aliaser : attribute->impl_->aliasers) {
            if (!aliaser->isAliasActive()) {
                for (Attribute* listener : aliaser->port_->notified_)
                    callback(listener);
            }
        }
        for (Attribute* output : port.outputs_)
            callback(output);
    };
    handle(&attribute_);
    visitSiblings(handle);
}

void Attribute::Visitor::visitAffected(const Callback& callback) const {
    const Port& port = *attribute_.port_;
    for (Attribute* listener : port.notified_) {
        if (!listener->node_ || !listener->node_->isBlockedComputationNode())
            callback(listener);
    }
    for (Attribute* listener : port.dynamicListeners_)
        callback(listener);
    for (Attribute* aliaser : attribute_.impl_->aliasers) {
        if (!aliaser->isAliasActive())
            callback(aliaser);
    }
    for (Attribute* listener : port.internalListeners_)
        callback(listener);
}

void Attribute::Visitor::visitAffecters(const Callback& callback) const {
    const Port& port = *attribute_.port_;
    for (Attribute* notifier : port.notifiers_)
        callback(notifier);
    for (Attribute* notifier : port.dynamicNotifiers_)
        callback(notifier);
    if (attribute_.impl_->aliasTarget && !attribute_.isAliasActive())
        callback(attribute_.impl_->aliasTarget);
    for (Attribute* input : port.internalInputs_)
        callback(input);
}

void Attribute::Visitor::visitAllAffected(const Callback& callback) const {
    const std::uint64_t stamp = ++gAttributeVisitCounter;
    std::vector<Attribute*> pending{&attribute_};
    const auto expand = [&pending](Attribute* attribute) {
        Visitor(*attribute).visitAffected([&pending](Attribute* affected) { pending.push_back(affected); });
    };
    while (!pending.empty()) {
        Attribute* attribute = pending.back();
        pending.pop_back();
        if (attribute->impl_->visitStamp == stamp)
            continue;
        attribute->impl_->visitStamp = stamp;
        callback(attribute);
        expand(attribute);
        const auto reportAndExpand = [&](Attribute* relative) {
            callback(relative);
            expand(relative);
        };
        forEachAncestor(attribute, reportAndExpand);
        forEachDescendant(attribute, reportAndExpand);
    }
}

void Attribute::Visitor::visitAllAffecters(const Callback& callback) const {
    std::set<Attribute*> visited;
    std::vector<Attribute*> pending{&attribute_};
    const auto expand = [&pending](Attribute* attribute) {
        Visitor(*attribute).visitAffecters([&pending](Attribute* affecter) { pending.push_back(affecter); });
    };
    while (!pending.empty()) {
        Attribute* attribute = pending.back();
        pending.pop_back();
        if (!visited.insert(attribute).second)
            continue;
        callback(attribute);
        expand(attribute);
        Visitor(*attribute).visitSiblings([&](Attribute* relative) {
            if (relative->definition()->hasValue())
                callback(relative);
            expand(relative);
        });
    }
}

bool Attribute::Visitor::checkCycle(Attribute* candidate) {
    auto& cache = attribute_.impl_->cycleCache;
    const auto cached = cache.find(candidate);
    if (cached != cache.end() && cached->second.generation == gAttributeLinkGeneration)
        return cached->second.closesCycle;
    bool found = false;
    visitAllAffecters([&found, candidate](Attribute* attribute) { found = found || attribute == candidate; });
    cache[candidate] = {found, gAttributeLinkGeneration};
    return found;
}

bool Attribute::Visitor::checkTimeDependency() const {
    bool dependent = false;
    visitAllAffecters([&dependent](Attribute* attribute) {
        dependent = dependent || (attribute->getId() == "time" && attribute->node_ &&
                                  attribute->node_->getType() == "compNode");
    });
    return dependent;
}

bool Attribute::Visitor::checkAffectsTimeline() const {
    bool affects = false;
    visitAllAffected([&affects](Attribute* attribute) {
        if (affects || !attribute->node_)
            return;
        const std::string type = attribute->node_->getType();
        affects = (type == "schedulingGroup" &&
                   (attribute->getId() == "childOffset" || attribute->getId() == "overlap")) ||
                  type == "timeMarker";
    });
    return affects;
}
