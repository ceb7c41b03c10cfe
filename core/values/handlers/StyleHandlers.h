#pragma once

// Values of the paint records of a mesh, and the fills a text material hands out. Their JSON forms come with
// their own encodings.

#include "geometry/Filter.h"
#include "geometry/Shader.h"
#include "geometry/Stroke.h"
#include "geometry/VectorFill.h"
#include "nodes/RecordAndString.h"
#include "values/VarTypedHandler.h"

// "fill"
struct VarFill : VarTypedHandler<VectorFill> {
    std::string typeName() const override;
};

// "stroke"
struct VarStroke : VarTypedHandler<Stroke> {
    std::string typeName() const override;
};

// "shaderData"
struct VarShader : VarTypedHandler<Shader> {
    std::string typeName() const override;
};

// "filterData"
struct VarFilter : VarTypedHandler<Filter> {
    std::string typeName() const override;
};

// "recordAndString"
struct VarRecordAndString : VarTypedHandler<RecordAndString> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<VectorFill>();
template <> const VarHandler* handlerForType<Stroke>();
template <> const VarHandler* handlerForType<Shader>();
template <> const VarHandler* handlerForType<Filter>();
template <> const VarHandler* handlerForType<RecordAndString>();
