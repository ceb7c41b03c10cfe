#pragma once

#include "core/util/KeyData.h"
#include "core/values/NodeId.h"

#include <cstdint>
#include <map>
#include <utility>

// The keyframe layer of older scenes: the node it belongs to and its keys by
// frame.
class LegacyAnimationLayerData {
public:
    LegacyAnimationLayerData() = default;
    LegacyAnimationLayerData(const LegacyAnimationLayerData&) = default;
    LegacyAnimationLayerData(LegacyAnimationLayerData&&) noexcept = default;
    LegacyAnimationLayerData& operator=(const LegacyAnimationLayerData&) = default;
    LegacyAnimationLayerData& operator=(LegacyAnimationLayerData&& other) noexcept {
        if (this != &other) {
            layer = other.layer;
            keys = std::move(other.keys);
        }
        return *this;
    }

    // Legacy layers are only read for migration and never compare equal.
    bool operator==(const LegacyAnimationLayerData&) const { return false; }

    NodeId layer;
    std::map<int32_t, KeyData> keys;
};
