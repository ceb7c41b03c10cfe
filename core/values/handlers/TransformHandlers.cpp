#include "core/values/handlers/TransformHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarTransform::typeName() const {
    return "transform";
}

std::string VarTransform44::typeName() const {
    return "transform44";
}

std::string Var3dTransform::typeName() const {
    return "3dTransform";
}

ORRERY_VAR_TYPE(VarTransform, SkMatrix);
ORRERY_VAR_TYPE(VarTransform44, SkM44);
ORRERY_VAR_TYPE(Var3dTransform, orrery::ThreeDTransform);

static const RegisterVarType<SkMatrix> registerTransform;
static const RegisterVarType<SkM44> registerTransform44;
static const RegisterVarType<orrery::ThreeDTransform> registerThreeDTransform;
