#pragma once

// Values of the matrix and camera-transform kinds. The camera transform has no JSON form.

#include "core/nodes/data/ThreeDTransform.h"
#include "core/values/VarTypedHandler.h"
#include "include/core/SkM44.h"
#include "include/core/SkMatrix.h"

// "transform": the nine entries in skia's row-major order. A read starts from the identity and takes
// the numeric entries it finds.
struct VarTransform : VarTypedHandler<SkMatrix> {
    std::string typeName() const override;
    nlohmann::json serialize_(const SkMatrix& value) const override;
    void deserialize_(const nlohmann::json& json, SkMatrix& value) const override;
};

// "transform44": the sixteen entries row by row. Anything short of sixteen entries reads as the
// identity.
struct VarTransform44 : VarTypedHandler<SkM44> {
    std::string typeName() const override;
    nlohmann::json serialize_(const SkM44& value) const override;
    void deserialize_(const nlohmann::json& json, SkM44& value) const override;
};

// "3dTransform"
struct Var3dTransform : VarTypedHandler<orrery::ThreeDTransform> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<SkMatrix>();
template <> const VarHandler* handlerForType<SkM44>();
template <> const VarHandler* handlerForType<orrery::ThreeDTransform>();
