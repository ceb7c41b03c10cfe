#include "core/values/handlers/AnimationHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarKeyData::typeName() const {
    return "keyData";
}

std::string VarLegacyAnimationLayer::typeName() const {
    return "animationLayer";
}

std::string VarNumericAnimationLayer::typeName() const {
    return "numericAnimationLayer";
}

ORRERY_VAR_TYPE(VarKeyData, KeyData);
ORRERY_VAR_TYPE(VarLegacyAnimationLayer, LegacyAnimationLayerData);
ORRERY_VAR_TYPE(VarNumericAnimationLayer, NumericKeyframeLayer);

static const RegisterVarType<KeyData> registerKeyData;
static const RegisterVarType<LegacyAnimationLayerData> registerLegacyAnimationLayer;
static const RegisterVarType<NumericKeyframeLayer> registerNumericAnimationLayer;
