#include "core/values/VarBool.h"
#include "core/values/VarHandler.h"
#include "core/values/VarRegistry.h"
#include "core/values/handlers/CurveHandlers.h"
#include "core/values/handlers/ListHandlers.h"
#include "core/values/handlers/NodeDataHandlers.h"
#include "core/values/handlers/ParticleHandlers.h"
#include "core/values/handlers/TextHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

struct Row {
    const char* name;
    const std::type_info& type;
};

// Every registered value-type name with the type its handler serves.
const Row kRows[] = {
    {"bool", typeid(bool)},
    {"int", typeid(int)},
    {"enum", typeid(short)},
    {"double", typeid(double)},
    {"string", typeid(std::string)},
    {"int2", typeid(num2<int>)},
    {"int3", typeid(num3<int>)},
    {"int4", typeid(num4<int>)},
    {"double2", typeid(num2<double>)},
    {"double3", typeid(num3<double>)},
    {"double4", typeid(num4<double>)},
    {"color", typeid(Color)},
    {"gradient", typeid(GradientData)},
    {"graph", typeid(GraphCurveData)},
    {"fill", typeid(VectorFill)},
    {"stroke", typeid(Stroke)},
    {"font", typeid(FontData)},
    {"radiusData", typeid(RadiusData)},
    {"pointData", typeid(PointData)},
    {"arrowHeadGenerator", typeid(orrery::ArrowHeadGenerator)},
    {"layoutFunctor", typeid(orrery::LayoutFunctor)},
    {"editablePointLocation", typeid(orrery::editable::EUID)},
    {"shaderData", typeid(Shader)},
    {"filterData", typeid(Filter)},
    {"assetImportInfo", typeid(AssetImportInfo)},
    {"remapData", typeid(RemapData)},
    {"rectPatternFunctor", typeid(orrery::PatternFunctor)},
    {"dynamicForce", typeid(orrery::DynamicForce)},
    {"kilnConstraint", typeid(orrery::KilnConstraint)},
    {"dynamicBody", typeid(orrery::DynamicBody)},
    {"kilnSolverData", typeid(orrery::KilnSolverData)},
    {"solverCacheRead", typeid(orrery::SolverReadData)},
    {"bodyCache", typeid(orrery::SolverReadData::BodyCache)},
    {"bodyCacheMap", typeid(std::unordered_map<int, orrery::SolverReadData::BodyCache>)},
    {"recordAndString", typeid(RecordAndString)},
    {"initSim", typeid(orrery::InitSim)},
    {"layoutDrawData", typeid(orrery::LayoutDrawData)},
    {"3dTransform", typeid(orrery::ThreeDTransform)},
    {"textShapeData", typeid(TextShapeData)},
    {"particleData", typeid(ParticleData)},
    {"triangulatedPathData", typeid(TriangulatedPathData)},
    {"emitterData", typeid(ParticleEmitterData)},
    {"particlePoolData", typeid(ParticlePoolData)},
    {"particleShapeData", typeid(ParticleShapeData)},
    {"atlasData", typeid(AtlasData)},
    {"particleSolverData", typeid(orrery::ParticleSolverData)},
    {"rect", typeid(orrery::Rect)},
    {"pathFrame", typeid(LegacyPathFrame)},
    {"editablePath2", typeid(orrery::editable::EditablePath)},
    {"pathFrame2", typeid(orrery::editable::PathFrame)},
    {"transform", typeid(SkMatrix)},
    {"transform44", typeid(SkM44)},
    {"editablePath", typeid(LegacyEditablePath)},
    {"polyMesh", typeid(PolyMesh)},
    {"solverData", typeid(orrery::SolverWriteData)},
    {"keyData", typeid(KeyData)},
    {"animationLayer", typeid(LegacyAnimationLayerData)},
    {"typeface", typeid(sk_sp<SkTypeface>)},
    {"richText", typeid(orrery::RichText)},
    {"numericAnimationLayer", typeid(NumericKeyframeLayer)},
    {"nodeId", typeid(NodeId)},
    {"any", typeid(AnyVar)},
    {"assetId", typeid(AssetId)},
    {"intVector", typeid(std::vector<int>)},
    {"int2Vector", typeid(std::vector<num2<int>>)},
    {"enumVector", typeid(std::vector<short>)},
    {"doubleVector", typeid(std::vector<double>)},
    {"stringVector", typeid(std::vector<std::string>)},
    {"double2Vector", typeid(std::vector<num2<double>>)},
    {"double3Vector", typeid(std::vector<num3<double>>)},
    {"double4Vector", typeid(std::vector<num4<double>>)},
    {"shaderDataVector", typeid(std::vector<Shader>)},
    {"filterDataVector", typeid(std::vector<Filter>)},
    {"assetImportInfoVector", typeid(std::vector<AssetImportInfo>)},
    {"colorVector", typeid(std::vector<Color>)},
    {"polyMeshVector", typeid(std::vector<PolyMesh>)},
    {"editablePathVector", typeid(std::vector<LegacyEditablePath>)},
    {"editablePath2Vector", typeid(std::vector<orrery::editable::EditablePath>)},
    {"pathFrame2Vector", typeid(std::vector<orrery::editable::PathFrame>)},
    {"pathFrameVector", typeid(std::vector<LegacyPathFrame>)},
    {"dynamicBodyVector", typeid(std::vector<orrery::DynamicBody>)},
    {"solverDataVector", typeid(std::vector<orrery::SolverWriteData>)},
    {"3dTransformVector", typeid(std::vector<orrery::ThreeDTransform>)},
    {"animationLayerVector", typeid(std::vector<LegacyAnimationLayerData>)},
    {"nodeIdVector", typeid(std::vector<NodeId>)},
    {"anyVector", typeid(std::vector<AnyVar>)},
    {"assetIdVector", typeid(std::vector<AssetId>)},
};

TEST(RegistryTable, EveryNameResolvesToTheHandlerOfItsType) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const VarHandler* handler = gVarRegistry().getHandler(row.name);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->typeName(), row.name);
        EXPECT_TRUE(handler->typeInfo() == row.type);
    }
}

TEST(RegistryTable, TheRegisteredHandlerIsTheOneTheTypedAccessUses) {
    const std::pair<const char*, const VarHandler*> rows[] = {
        {"gradient", handlerForType<GradientData>()},
        {"polyMesh", handlerForType<PolyMesh>()},
        {"bodyCacheMap", handlerForType<orrery::SolverReadData::BodyCacheMap>()},
        {"intVector", handlerForType<std::vector<int>>()},
        {"assetIdVector", handlerForType<std::vector<AssetId>>()},
    };
    for (const auto& [name, handler] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gVarRegistry().getHandler(name), handler);
    }
}

TEST(RegistryTable, NamesThatAreNotRegisteredGiveNoHandler) {
    for (const char* name :
         {"invalid", "", "Int", "boolVector", "int3Vector", "int4Vector", "gradientVector"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gVarRegistry().getHandler(name), nullptr);
    }
}

TEST(RegistryTable, ListHandlersNameTheirElementsType) {
    const VarHandler* list = gVarRegistry().getHandler("intVector");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childType(0), "int");
    EXPECT_EQ(list->childType(7), "int");
    EXPECT_EQ(list->childCount(Var{std::vector<int>{4, 5, 6}}), 3u);
    EXPECT_EQ(gVarRegistry().getHandler("3dTransformVector")->childType(0), "3dTransform");
}

} // namespace
