#include "values/handlers/AnimationHandlers.h"

#include "values/RegisterVarType.h"
#include "values/VarTyped.h"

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
