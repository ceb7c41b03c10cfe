#include "core/nodes/PrecompOverrides.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/OverrideTypes.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/CompositionReference.h"
#include "core/text/FontData.h"
#include "core/text/RichText.h"
#include "core/values/AssetId.h"
#include "core/values/Color.h"
#include "core/values/NodeId.h"
#include "core/values/Num.h"

#include <cmath>
#include <functional>
#include <string>

namespace orrery {

namespace {

// Closer than this, two coordinates count as the same, so a value read back from a text field does not
// trigger a write; NaN always differs.
bool near(double a, double b) {
    return std::abs(a - b) < 0.001;
}

bool differs(double a, double b) {
    return a != b || std::isnan(a) || std::isnan(b);
}
bool differs(const num2<double>& a, const num2<double>& b) {
    return !near(a.x, b.x) || !near(a.y, b.y);
}
bool differs(const num3<double>& a, const num3<double>& b) {
    return !near(a.x, b.x) || !near(a.y, b.y) || !near(a.z, b.z);
}
bool differs(const num4<double>& a, const num4<double>& b) {
    return !near(a.x, b.x) || !near(a.y, b.y) || !near(a.z, b.z) || !near(a.w, b.w);
}
bool differs(const num2<int>& a, const num2<int>& b) {
    return a.x != b.x || a.y != b.y;
}
bool differs(const num4<int>& a, const num4<int>& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
}
bool differs(const Color& a, const Color& b) {
    return a.argb != b.argb;
}
bool differs(const FontData& a, const FontData& b) {
    return a.font != b.font || a.style != b.style;
}
bool differs(const RichText& a, const RichText& b) {
    return !(a == b);
}
bool differs(const AssetId& a, const AssetId& b) {
    return !(a == b);
}
// Node references never take effect: a reference inside the origin stays what the origin made it.
bool differs(const NodeId&, const NodeId&) {
    return false;
}
template <typename T> bool differs(const T& a, const T& b) {
    return a != b;
}

template <typename T>
void compareSlot(Attribute* target, Attribute* slot, const InputManager& manager, OverrideSet& set) {
    const T stored = target->getValue().as<T>();
    T value = manager.value<T>(slot);
    if (differs(value, stored))
        set.try_emplace(target, Var(std::move(value)), Var(stored));
}

using SlotComparison = void (*)(Attribute*, Attribute*, const InputManager&, OverrideSet&);

SlotComparison comparisonFor(const std::string& type) {
    static const std::unordered_map<std::string, SlotComparison> comparisons{
        {"double", &compareSlot<double>},        {"double2", &compareSlot<num2<double>>},
        {"color", &compareSlot<Color>},          {"string", &compareSlot<std::string>},
        {"font", &compareSlot<FontData>},        {"richText", &compareSlot<RichText>},
        {"double3", &compareSlot<num3<double>>}, {"int", &compareSlot<int>},
        {"int2", &compareSlot<num2<int>>},       {"bool", &compareSlot<bool>},
        {"nodeId", &compareSlot<NodeId>},        {"double4", &compareSlot<num4<double>>},
        {"assetId", &compareSlot<AssetId>},      {"int4", &compareSlot<num4<int>>}};
    const auto found = comparisons.find(type);
    return found == comparisons.end() ? nullptr : found->second;
}

} // namespace

std::optional<OverrideSet> collectOverrides(Attribute* overrides, const InputManager& manager) {
    OverrideSet set(8);
    set.max_load_factor(1.0f);
    if (!overrides)
        return set;
    for (Attribute* row : overrides->getChildren()) {
        if (!row->definition() || !row->definition()->isCompound())
            return std::nullopt;
        Attribute* enabled = row->getChild(size_t(1));
        if (!enabled || !enabled->getValue().as<bool>())
            continue;
        Attribute* exposed = row->getChild(size_t(0));
        Attribute* element = exposed ? exposed->inputAttr() : nullptr;
        Attribute* target = element ? element->inputAttr() : nullptr;
        if (!target)
            continue;
        // Mesh targets have no value slot and cannot be exposed; writing an empty mesh would wipe the layer.
        const SlotComparison compare = comparisonFor(target->getType());
        const int slot = indexForOverrideType(target);
        if (compare && slot >= 0)
            compare(target, row->getChild(size_t(slot)), manager, set);
    }
    return set;
}

std::vector<CompositionReference*> referencesInLayerOrder(const NodeBase* root) {
    std::vector<CompositionReference*> references;
    if (!root)
        return references;
    const std::function<void(const NodeBase*)> visit = [&](const NodeBase* node) {
        for (NodeBase* child : node->hierarchy()->getChildNodes()) {
            if (auto* reference = dynamic_cast<CompositionReference*>(child))
                references.push_back(reference);
            else
                visit(child);
        }
    };
    visit(root);
    return references;
}

std::set<NodeBase*> referencesBelow(const CompNode* host) {
    const std::vector<CompositionReference*> references = referencesInLayerOrder(host);
    return {references.begin(), references.end()};
}

} // namespace orrery

CompositionReference::AppliedOverrides::AppliedOverrides(CompositionReference* reference,
                                                         orrery::OverrideSet overrides,
                                                         const std::set<NodeBase*>& blocked)
    : reference_(reference), overrides_(std::move(overrides)),
      enclosingBlocked_(reference->getBlockedComputationNodes()) {
    if (overrides_.empty())
        return;
    std::set<NodeBase*> stacked = enclosingBlocked_;
    stacked.insert(blocked.begin(), blocked.end());
    reference_->informGraphOfBlockedComputationNodes(stacked);
    for (auto& [target, values] : overrides_)
        target->setValue(values.first);
}

CompositionReference::AppliedOverrides::~AppliedOverrides() {
    for (auto& [target, values] : overrides_)
        target->setValue(values.second);
    reference_->informGraphOfBlockedComputationNodes(enclosingBlocked_);
}
