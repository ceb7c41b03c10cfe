#pragma once

#include "core/util/GradientData.h"
#include "core/util/GraphCurveData.h"
#include "core/values/VarTypedHandler.h"

// "gradient": written as its points' positions, colours and interpolations; ids
// are not kept.
struct VarGradientData : VarTypedHandler<GradientData> {
    std::string typeName() const override;
    nlohmann::json serialize_(const GradientData& value) const override;
    void deserialize_(const nlohmann::json& json, GradientData& value) const override;
};

// "graph": written as its points with handles, lock and interpolation; ids are
// not kept.
struct VarGraphCurveData : VarTypedHandler<GraphCurveData> {
    std::string typeName() const override;
    nlohmann::json serialize_(const GraphCurveData& value) const override;
    void deserialize_(const nlohmann::json& json, GraphCurveData& value) const override;
};

template <> const VarHandler* handlerForType<GradientData>();
template <> const VarHandler* handlerForType<GraphCurveData>();
