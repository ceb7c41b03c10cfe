#pragma once

// Values that shape, distribution, layout and utility nodes pass. Their JSON forms come with their own
// encodings.

#include "core/nodes/data/ArrowHeadGenerator.h"
#include "core/nodes/data/LayoutFunctor.h"
#include "core/nodes/data/PatternFunctor.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/data/RadiusData.h"
#include "core/nodes/data/RemapData.h"
#include "core/values/VarTypedHandler.h"

// "radiusData"
struct VarRadiusData : VarTypedHandler<RadiusData> {
    std::string typeName() const override;
};

// "pointData"
struct VarPointData : VarTypedHandler<PointData> {
    std::string typeName() const override;
};

// "arrowHeadGenerator"
struct VarArrowHead : VarTypedHandler<orrery::ArrowHeadGenerator> {
    std::string typeName() const override;
};

// "layoutFunctor"
struct VarLayoutFunctor : VarTypedHandler<orrery::LayoutFunctor> {
    std::string typeName() const override;
};

// "rectPatternFunctor"
struct VarPatternFunctor : VarTypedHandler<orrery::PatternFunctor> {
    std::string typeName() const override;
};

// "remapData"
struct VarRemap : VarTypedHandler<RemapData> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<RadiusData>();
template <> const VarHandler* handlerForType<PointData>();
template <> const VarHandler* handlerForType<orrery::ArrowHeadGenerator>();
template <> const VarHandler* handlerForType<orrery::LayoutFunctor>();
template <> const VarHandler* handlerForType<orrery::PatternFunctor>();
template <> const VarHandler* handlerForType<RemapData>();
