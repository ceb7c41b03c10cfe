#include "core/values/handlers/ListHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VectorHandlerImpl.h"

ORRERY_VAR_LIST_TYPE(int);
ORRERY_VAR_LIST_TYPE(num2<int>);
ORRERY_VAR_LIST_TYPE(short);
ORRERY_VAR_LIST_TYPE(double);
ORRERY_VAR_LIST_TYPE(std::string);
ORRERY_VAR_LIST_TYPE(num2<double>);
ORRERY_VAR_LIST_TYPE(num3<double>);
ORRERY_VAR_LIST_TYPE(num4<double>);
ORRERY_VAR_LIST_TYPE(Shader);
ORRERY_VAR_LIST_TYPE(Filter);
ORRERY_VAR_LIST_TYPE(AssetImportInfo);
ORRERY_VAR_LIST_TYPE(Color);
ORRERY_VAR_LIST_TYPE(PolyMesh);
ORRERY_VAR_LIST_TYPE(LegacyEditablePath);
ORRERY_VAR_LIST_TYPE(orrery::editable::EditablePath);
ORRERY_VAR_LIST_TYPE(orrery::editable::PathFrame);
ORRERY_VAR_LIST_TYPE(LegacyPathFrame);
ORRERY_VAR_LIST_TYPE(orrery::DynamicBody);
ORRERY_VAR_LIST_TYPE(orrery::SolverWriteData);
ORRERY_VAR_LIST_TYPE(orrery::ThreeDTransform);
ORRERY_VAR_LIST_TYPE(LegacyAnimationLayerData);
ORRERY_VAR_LIST_TYPE(NodeId);
ORRERY_VAR_LIST_TYPE(AnyVar);
ORRERY_VAR_LIST_TYPE(AssetId);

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
