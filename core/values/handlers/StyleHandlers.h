#pragma once

// Values of the paint records of a mesh, and the fills a text material hands out.

#include "core/geometry/Filter.h"
#include "core/geometry/Shader.h"
#include "core/geometry/Stroke.h"
#include "core/geometry/VectorFill.h"
#include "core/nodes/data/RecordAndString.h"
#include "core/values/VarTypedHandler.h"

// "fill": {"alpha", "color"}; shader layers are not stored, and a read leaves none.
struct VarFill : VarTypedHandler<VectorFill> {
    std::string typeName() const override;
    nlohmann::json serialize_(const VectorFill& value) const override;
    void deserialize_(const nlohmann::json& json, VectorFill& value) const override;
};

// "stroke": the paint as a fill under "fill", the stroke settings, and a dash path effect as its
// intervals and phase. A read replaces the whole stroke, and only once the document has been read.
struct VarStroke : VarTypedHandler<Stroke> {
    std::string typeName() const override;
    nlohmann::json serialize_(const Stroke& value) const override;
    void deserialize_(const nlohmann::json& json, Stroke& value) const override;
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
