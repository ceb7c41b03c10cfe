#pragma once

// Values of the matrix and camera-transform kinds. Their JSON forms come with their own encodings.

#include "include/core/SkM44.h"
#include "include/core/SkMatrix.h"
#include "nodes/ThreeDTransform.h"
#include "values/VarTypedHandler.h"

// "transform"
struct VarTransform : VarTypedHandler<SkMatrix> {
    std::string typeName() const override;
};

// "transform44"
struct VarTransform44 : VarTypedHandler<SkM44> {
    std::string typeName() const override;
};

// "3dTransform"
struct Var3dTransform : VarTypedHandler<orrery::ThreeDTransform> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<SkMatrix>();
template <> const VarHandler* handlerForType<SkM44>();
template <> const VarHandler* handlerForType<orrery::ThreeDTransform>();
