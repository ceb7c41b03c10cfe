#pragma once

#include "core/nodes/CompositionReference.h"
#include "core/values/Var.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orrery {

// Per exposed attribute of the origin: the override value first, the value it stored second.
using OverrideSet = std::unordered_map<Attribute*, std::pair<Var, Var>>;

// The overrides of a reference's "overrides" rows that differ from their targets' stored values, the
// earlier row winning for a target named twice. Empty optional when a row is not a compound.
std::optional<OverrideSet> collectOverrides(Attribute* overrides, const InputManager& manager);

// Every composition reference below the node in layer order, depth first, without searching inside a
// reference.
std::vector<CompositionReference*> referencesInLayerOrder(const NodeBase* root);
// The same references below a host composition, as a set.
std::set<NodeBase*> referencesBelow(const CompNode* host);

} // namespace orrery

// Writes the overrides into the origin for its own lifetime and writes the stored values back however the
// computation ends, so override values never stay in the origin (nor get saved with the scene). The
// references are blocked on top of what an enclosing computation blocked, and that set is handed back
// afterwards, so an inner reference does not unblock its outer one before the outer one restores.
class CompositionReference::AppliedOverrides {
public:
    AppliedOverrides(CompositionReference* reference, orrery::OverrideSet overrides,
                     const std::set<NodeBase*>& blocked);
    ~AppliedOverrides();
    AppliedOverrides(const AppliedOverrides&) = delete;
    AppliedOverrides& operator=(const AppliedOverrides&) = delete;

private:
    CompositionReference* reference_;
    orrery::OverrideSet overrides_;
    std::set<NodeBase*> enclosingBlocked_;
};
