#include "core/values/handlers/StyleHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarFill::typeName() const {
    return "fill";
}

std::string VarStroke::typeName() const {
    return "stroke";
}

std::string VarShader::typeName() const {
    return "shaderData";
}

std::string VarFilter::typeName() const {
    return "filterData";
}

std::string VarRecordAndString::typeName() const {
    return "recordAndString";
}

ORRERY_VAR_TYPE(VarFill, VectorFill);
ORRERY_VAR_TYPE(VarStroke, Stroke);
ORRERY_VAR_TYPE(VarShader, Shader);
ORRERY_VAR_TYPE(VarFilter, Filter);
ORRERY_VAR_TYPE(VarRecordAndString, RecordAndString);

static const RegisterVarType<VectorFill> registerFill;
static const RegisterVarType<Stroke> registerStroke;
static const RegisterVarType<Shader> registerShader;
static const RegisterVarType<Filter> registerFilter;
static const RegisterVarType<RecordAndString> registerRecordAndString;
