#include "values/handlers/DynamicsHandlers.h"

#include "values/RegisterVarType.h"
#include "values/VarTyped.h"

std::string VarDynamicForce::typeName() const {
    return "dynamicForce";
}

std::string VarKilnConstraint::typeName() const {
    return "kilnConstraint";
}

std::string VarDynamicBody::typeName() const {
    return "dynamicBody";
}

std::string VarSolverCacheRead::typeName() const {
    return "solverCacheRead";
}

std::string VarBodyCache::typeName() const {
    return "bodyCache";
}

std::string VarBodyCacheMap::typeName() const {
    return "bodyCacheMap";
}

std::string VarSolverData::typeName() const {
    return "solverData";
}

ORRERY_VAR_TYPE(VarDynamicForce, orrery::DynamicForce);
ORRERY_VAR_TYPE(VarKilnConstraint, orrery::KilnConstraint);
ORRERY_VAR_TYPE(VarDynamicBody, orrery::DynamicBody);
ORRERY_VAR_TYPE(VarSolverCacheRead, orrery::SolverReadData);
ORRERY_VAR_TYPE(VarBodyCache, orrery::SolverReadData::BodyCache);
ORRERY_VAR_TYPE(VarBodyCacheMap, orrery::SolverReadData::BodyCacheMap);
ORRERY_VAR_TYPE(VarSolverData, orrery::SolverWriteData);

static const RegisterVarType<orrery::DynamicForce> registerDynamicForce;
static const RegisterVarType<orrery::KilnConstraint> registerKilnConstraint;
static const RegisterVarType<orrery::DynamicBody> registerDynamicBody;
static const RegisterVarType<orrery::SolverReadData> registerSolverCacheRead;
static const RegisterVarType<orrery::SolverReadData::BodyCache> registerBodyCache;
static const RegisterVarType<orrery::SolverReadData::BodyCacheMap> registerBodyCacheMap;
static const RegisterVarType<orrery::SolverWriteData> registerSolverData;
