#pragma once

#include "graph/LegacyAnimationLayerData.h"
#include "graph/NumericKeyframeLayer.h"
#include "util/KeyData.h"
#include "values/VarTypedHandler.h"

// "keyData"
struct VarKeyData : VarTypedHandler<KeyData> {
    std::string typeName() const override;
};

// "animationLayer"
struct VarLegacyAnimationLayer : VarTypedHandler<LegacyAnimationLayerData> {
    std::string typeName() const override;
};

// "numericAnimationLayer"
struct VarNumericAnimationLayer : VarTypedHandler<NumericKeyframeLayer> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<KeyData>();
template <> const VarHandler* handlerForType<LegacyAnimationLayerData>();
template <> const VarHandler* handlerForType<NumericKeyframeLayer>();
