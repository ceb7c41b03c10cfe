#include "tests/support/LogCapture.h"
#include "core/values/VarHandler.h"
#include "core/values/VarRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using HandlerFamily = orrery::test::LogCaptureTest;

struct Kind {
    const char* name;
    size_t children;
    bool stored;
};

// The composite kinds: how many children each has and whether it has a stored form of its own (the others
// are written as null).
const Kind kKinds[] = {
    {"int2", 2, true},
    {"int3", 3, true},
    {"int4", 4, true},
    {"double2", 2, true},
    {"double3", 3, true},
    {"double4", 4, true},
    {"fill", 0, true},
    {"stroke", 0, true},
    {"font", 2, true},
    {"radiusData", 0, false},
    {"pointData", 0, false},
    {"arrowHeadGenerator", 0, false},
    {"layoutFunctor", 0, false},
    {"editablePointLocation", 0, false},
    {"shaderData", 0, false},
    {"filterData", 0, false},
    {"assetImportInfo", 0, false},
    {"remapData", 0, false},
    {"rectPatternFunctor", 0, false},
    {"dynamicForce", 0, false},
    {"kilnConstraint", 0, false},
    {"dynamicBody", 0, false},
    {"kilnSolverData", 0, false},
    {"solverCacheRead", 0, false},
    {"bodyCache", 0, false},
    {"recordAndString", 0, false},
    {"initSim", 0, false},
    {"layoutDrawData", 0, false},
    {"3dTransform", 0, false},
    {"textShapeData", 0, false},
    {"particleData", 0, false},
    {"triangulatedPathData", 0, false},
    {"emitterData", 0, false},
    {"particlePoolData", 0, false},
    {"particleShapeData", 0, false},
    {"atlasData", 0, false},
    {"particleSolverData", 0, false},
    {"bodyCacheMap", 0, false},
    {"rect", 0, true},
    {"pathFrame", 2, true},
    {"editablePath2", 0, true},
    {"pathFrame2", 2, true},
    {"transform", 0, true},
    {"transform44", 0, true},
    {"editablePath", 0, true},
    {"polyMesh", 0, true},
    {"solverData", 0, true},
    {"nodeId", 0, false},
    {"assetId", 0, false},
    {"any", 0, false},
    {"typeface", 0, false},
};

TEST_F(HandlerFamily, KindsHaveTheirChildrenNoOrderAndTheirStoredForm) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const VarHandler* handler = gVarRegistry().getHandler(kind.name);
        ASSERT_NE(handler, nullptr);
        Var value = handler->makeDefault();
        const Var other = handler->clone(value);
        EXPECT_EQ(handler->childCount(value), kind.children);
        EXPECT_EQ(handler->nameOfChild(kind.children), "");
        EXPECT_FALSE(handler->lessThan(value, other));
        EXPECT_FALSE(handler->lessThan(other, value));
        EXPECT_EQ(handler->serialize(value).is_null(), !kind.stored);
        if (!kind.stored) {
            handler->deserialize(nlohmann::json::parse(R"({"x":1,"value":[1,2]})"), value);
            EXPECT_TRUE(handler->serialize(value).is_null());
        }
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(HandlerFamily, WithDefaultCallsOnceWithAValueOfTheKind) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const VarHandler* handler = gVarRegistry().getHandler(kind.name);
        int calls = 0;
        handler->withDefault([&calls, handler](Var& value) {
            ++calls;
            EXPECT_EQ(value.handler(), handler);
            EXPECT_NE(value.data(), nullptr);
        });
        EXPECT_EQ(calls, 1);
        EXPECT_THROW(handler->withDefault({}), std::bad_function_call);
    }
}

} // namespace
