#pragma once

// Values that the dynamics solver and its nodes pass. Only the solver's write record is stored in files.

#include "core/nodes/data/DynamicBody.h"
#include "core/nodes/data/DynamicForce.h"
#include "core/nodes/data/KilnConstraint.h"
#include "core/nodes/data/SolverReadData.h"
#include "core/nodes/data/SolverWriteData.h"
#include "core/values/VarTypedHandler.h"

// "dynamicForce"
struct VarDynamicForce : VarTypedHandler<orrery::DynamicForce> {
    std::string typeName() const override;
};

// "kilnConstraint"
struct VarKilnConstraint : VarTypedHandler<orrery::KilnConstraint> {
    std::string typeName() const override;
};

// "dynamicBody"
struct VarDynamicBody : VarTypedHandler<orrery::DynamicBody> {
    std::string typeName() const override;
};

// "solverCacheRead"
struct VarSolverCacheRead : VarTypedHandler<orrery::SolverReadData> {
    std::string typeName() const override;
};

// "bodyCache"
struct VarBodyCache : VarTypedHandler<orrery::SolverReadData::BodyCache> {
    std::string typeName() const override;
};

// "bodyCacheMap"
struct VarBodyCacheMap : VarTypedHandler<orrery::SolverReadData::BodyCacheMap> {
    std::string typeName() const override;
};

// "solverData": stored as its four lists; reading appends to the record's lists.
struct VarSolverData : VarTypedHandler<orrery::SolverWriteData> {
    std::string typeName() const override;
    nlohmann::json serialize_(const orrery::SolverWriteData& data) const override;
    void deserialize_(const nlohmann::json& json, orrery::SolverWriteData& data) const override;
};

template <> const VarHandler* handlerForType<orrery::DynamicForce>();
template <> const VarHandler* handlerForType<orrery::KilnConstraint>();
template <> const VarHandler* handlerForType<orrery::DynamicBody>();
template <> const VarHandler* handlerForType<orrery::SolverReadData>();
template <> const VarHandler* handlerForType<orrery::SolverReadData::BodyCache>();
template <> const VarHandler* handlerForType<orrery::SolverReadData::BodyCacheMap>();
template <> const VarHandler* handlerForType<orrery::SolverWriteData>();
