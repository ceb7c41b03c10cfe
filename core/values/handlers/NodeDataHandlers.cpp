#include "core/values/handlers/NodeDataHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarRadiusData::typeName() const {
    return "radiusData";
}

std::string VarPointData::typeName() const {
    return "pointData";
}

std::string VarArrowHead::typeName() const {
    return "arrowHeadGenerator";
}

std::string VarLayoutFunctor::typeName() const {
    return "layoutFunctor";
}

std::string VarPatternFunctor::typeName() const {
    return "rectPatternFunctor";
}

std::string VarRemap::typeName() const {
    return "remapData";
}

ORRERY_VAR_TYPE(VarRadiusData, RadiusData);
ORRERY_VAR_TYPE(VarPointData, PointData);
ORRERY_VAR_TYPE(VarArrowHead, orrery::ArrowHeadGenerator);
ORRERY_VAR_TYPE(VarLayoutFunctor, orrery::LayoutFunctor);
ORRERY_VAR_TYPE(VarPatternFunctor, orrery::PatternFunctor);
ORRERY_VAR_TYPE(VarRemap, RemapData);

static const RegisterVarType<RadiusData> registerRadiusData;
static const RegisterVarType<PointData> registerPointData;
static const RegisterVarType<orrery::ArrowHeadGenerator> registerArrowHead;
static const RegisterVarType<orrery::LayoutFunctor> registerLayoutFunctor;
static const RegisterVarType<orrery::PatternFunctor> registerPatternFunctor;
static const RegisterVarType<RemapData> registerRemap;
