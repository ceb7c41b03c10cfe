#pragma once

#include "core/util/KeyData.h"
#include "core/util/LegacyAnimationLayerData.h"
#include "core/util/NumericKeyframeLayer.h"
#include "core/values/VarTypedHandler.h"

#include <cstddef>
#include <string>

// "keyData": the value, and a path key's path under "pathValue"; handles, lock, colour, interpolation and
// easing only where they matter or differ from a new key. A read fills what the document names.
struct VarKeyData : VarTypedHandler<KeyData> {
    std::string typeName() const override;
    nlohmann::json serialize_(const KeyData& value) const override;
    void deserialize_(const nlohmann::json& json, KeyData& value) const override;
};

// "animationLayer": {"keyframes": [{"frame", "keyData"}, ...]}; the node id, its one child "layer", is
// not stored. A read adds keys to the layer, replacing those at the frames it reads.
struct VarLegacyAnimationLayer : VarTypedHandler<LegacyAnimationLayerData> {
    size_t childCount(const Var& value) const override;
    std::string childType(size_t index) const override;
    const std::string nameOfChild(size_t index) const override;
    void childToParent(Var& child, Var& parent, size_t index) const override;
    void parentToChild(const Var& parent, Var& child, size_t index) const override;
    std::string typeName() const override;
    nlohmann::json serialize_(const LegacyAnimationLayerData& value) const override;
    void deserialize_(const nlohmann::json& json, LegacyAnimationLayerData& value) const override;
};

// "numericAnimationLayer": [{"frame", "keyData"}, ...] in frame order. A read adds keys to the layer,
// replacing those at the frames it reads.
struct VarNumericAnimationLayer : VarTypedHandler<NumericKeyframeLayer> {
    std::string typeName() const override;
    nlohmann::json serialize_(const NumericKeyframeLayer& value) const override;
    void deserialize_(const nlohmann::json& json, NumericKeyframeLayer& value) const override;
};

template <> const VarHandler* handlerForType<KeyData>();
template <> const VarHandler* handlerForType<LegacyAnimationLayerData>();
template <> const VarHandler* handlerForType<NumericKeyframeLayer>();
