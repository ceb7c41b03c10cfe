#include "core/values/handlers/ListHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VectorHandlerImpl.h"

ORRERY_VAR_TYPE(VectorHandler<int>, std::vector<int>);
ORRERY_VAR_TYPE(VectorHandler<num2<int>>, std::vector<num2<int>>);
ORRERY_VAR_TYPE(VectorHandler<short>, std::vector<short>);
ORRERY_VAR_TYPE(VectorHandler<double>, std::vector<double>);
ORRERY_VAR_TYPE(VectorHandler<std::string>, std::vector<std::string>);
ORRERY_VAR_TYPE(VectorHandler<num2<double>>, std::vector<num2<double>>);
ORRERY_VAR_TYPE(VectorHandler<num3<double>>, std::vector<num3<double>>);
ORRERY_VAR_TYPE(VectorHandler<num4<double>>, std::vector<num4<double>>);
ORRERY_VAR_TYPE(VectorHandler<Shader>, std::vector<Shader>);
ORRERY_VAR_TYPE(VectorHandler<Filter>, std::vector<Filter>);
ORRERY_VAR_TYPE(VectorHandler<AssetImportInfo>, std::vector<AssetImportInfo>);
ORRERY_VAR_TYPE(VectorHandler<Color>, std::vector<Color>);
ORRERY_VAR_TYPE(VectorHandler<PolyMesh>, std::vector<PolyMesh>);
ORRERY_VAR_TYPE(VectorHandler<LegacyEditablePath>, std::vector<LegacyEditablePath>);
ORRERY_VAR_TYPE(VectorHandler<orrery::editable::EditablePath>, std::vector<orrery::editable::EditablePath>);
ORRERY_VAR_TYPE(VectorHandler<orrery::editable::PathFrame>, std::vector<orrery::editable::PathFrame>);
ORRERY_VAR_TYPE(VectorHandler<LegacyPathFrame>, std::vector<LegacyPathFrame>);
ORRERY_VAR_TYPE(VectorHandler<orrery::DynamicBody>, std::vector<orrery::DynamicBody>);
ORRERY_VAR_TYPE(VectorHandler<orrery::SolverWriteData>, std::vector<orrery::SolverWriteData>);
ORRERY_VAR_TYPE(VectorHandler<orrery::ThreeDTransform>, std::vector<orrery::ThreeDTransform>);
ORRERY_VAR_TYPE(VectorHandler<LegacyAnimationLayerData>, std::vector<LegacyAnimationLayerData>);
ORRERY_VAR_TYPE(VectorHandler<NodeId>, std::vector<NodeId>);
ORRERY_VAR_TYPE(VectorHandler<AnyVar>, std::vector<AnyVar>);
ORRERY_VAR_TYPE(VectorHandler<AssetId>, std::vector<AssetId>);

static const RegisterVarType<std::vector<int>> registerIntVector;
static const RegisterVarType<std::vector<num2<int>>> registerInt2Vector;
static const RegisterVarType<std::vector<short>> registerShortVector;
static const RegisterVarType<std::vector<double>> registerDoubleVector;
static const RegisterVarType<std::vector<std::string>> registerStringVector;
static const RegisterVarType<std::vector<num2<double>>> registerDouble2Vector;
static const RegisterVarType<std::vector<num3<double>>> registerDouble3Vector;
static const RegisterVarType<std::vector<num4<double>>> registerDouble4Vector;
static const RegisterVarType<std::vector<Shader>> registerShaderVector;
static const RegisterVarType<std::vector<Filter>> registerFilterVector;
static const RegisterVarType<std::vector<AssetImportInfo>> registerAssetImportInfoVector;
static const RegisterVarType<std::vector<Color>> registerColorVector;
static const RegisterVarType<std::vector<PolyMesh>> registerPolyMeshVector;
static const RegisterVarType<std::vector<LegacyEditablePath>> registerLegacyEditablePathVector;
static const RegisterVarType<std::vector<orrery::editable::EditablePath>> registerEditablePathVector;
static const RegisterVarType<std::vector<orrery::editable::PathFrame>> registerPathFrameVector;
static const RegisterVarType<std::vector<LegacyPathFrame>> registerLegacyPathFrameVector;
static const RegisterVarType<std::vector<orrery::DynamicBody>> registerDynamicBodyVector;
static const RegisterVarType<std::vector<orrery::SolverWriteData>> registerSolverWriteDataVector;
static const RegisterVarType<std::vector<orrery::ThreeDTransform>> registerThreeDTransformVector;
static const RegisterVarType<std::vector<LegacyAnimationLayerData>> registerLegacyAnimationLayerVector;
static const RegisterVarType<std::vector<NodeId>> registerNodeIdVector;
static const RegisterVarType<std::vector<AnyVar>> registerAnyVector;
static const RegisterVarType<std::vector<AssetId>> registerAssetIdVector;
