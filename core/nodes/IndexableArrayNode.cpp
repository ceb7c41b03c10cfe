#include "core/nodes/IndexableArrayNode.h"

#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"

#include <cstdint>

namespace {

struct Ids {
    int autoIndex = orrery::attrIdOf("indexableArray", "autoIndex");
    int reverse = orrery::attrIdOf("indexableArray", "reverse");
    int arrayIndex = orrery::attrIdOf("indexableArray", "arrayIndex");
    int count = orrery::attrIdOf("indexableArray", "count");
};

const Ids& ids() {
    static const Ids instance;
    return instance;
}

// Each array type declares its own "array" (and so its own id for it).
constexpr const char* kArray = "array";

} // namespace

IndexableArrayNode::~IndexableArrayNode() = default;

void IndexableArrayNode::setup() {
    if (Attribute* out = getActiveAttribute("out")) {
        out->context().addContextRequests({context::contextId<context::Index>()});
        out->updateContextRequirements();
    }
    setNodeOutput("count", &IndexableArrayNode::calcCount);
}

int IndexableArrayNode::entryCount() const {
    const Attribute* array = getNodeAttribute(kArray);
    return array ? static_cast<int>(array->getChildren().size()) : 0;
}

void IndexableArrayNode::calcCount(Var& out, InputManager&) {
    int* count = orrery::heldValue<int>(out);
    if (!count || !isEnabled())
        return;
    *count = entryCount();
}

int IndexableArrayNode::getIndex(InputManager& manager) {
    const int n = entryCount();
    const bool autoIndex = manager.value<bool>(getActiveAttribute(ids().autoIndex));
    const bool reverse = manager.value<bool>(getActiveAttribute(ids().reverse));
    int index = 0;
    if (autoIndex) {
        // A negative index wraps as its two's complement, as an unsigned 64-bit value.
        const auto wide =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(manager.contextValue<context::Index>()));
        index = n == 0 ? 0 : static_cast<int>(wide % static_cast<std::uint64_t>(n));
    } else {
        index = manager.value<int>(getActiveAttribute(ids().arrayIndex));
    }
    if (!reverse)
        return index;
    return static_cast<int>(static_cast<std::uint32_t>(n) - 1u - static_cast<std::uint32_t>(index));
}

Attribute* IndexableArrayNode::getAttrAtIndexOrLast(int index) {
    Attribute* array = getNodeAttribute(kArray);
    if (!array || array->getChildren().empty())
        return nullptr;
    const auto& entries = array->getChildren();
    if (index >= 0 && static_cast<size_t>(index) < entries.size())
        return entries[static_cast<size_t>(index)];
    return entries.back();
}
