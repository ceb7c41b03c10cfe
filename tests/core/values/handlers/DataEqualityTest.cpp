#include "core/values/handlers/DynamicsHandlers.h"
#include "core/values/handlers/MeshHandlers.h"
#include "core/values/handlers/NodeDataHandlers.h"
#include "core/values/handlers/ParticleHandlers.h"
#include "core/values/handlers/PathHandlers.h"
#include "core/values/handlers/StyleHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BodyCache = orrery::SolverReadData::BodyCache;
using BodyCacheMap = orrery::SolverReadData::BodyCacheMap;

struct Case {
    std::string name;
    Var a;
    Var b;
    bool equal;
};

BodyCache cache(double x, std::optional<int> index = std::nullopt, int frame = 0) {
    return BodyCache{{{x, 1.0}}, {0.25}, index, frame};
}

BodyCacheMap map(std::vector<std::pair<int, BodyCache>> entries) {
    BodyCacheMap m;
    for (auto& [key, value] : entries)
        m.emplace(key, value);
    return m;
}

RemapData remap(num2<double> pair, Color color) {
    RemapData data(1.0, color);
    data.setValue2(pair);
    return data;
}

ParticlePoolData pool(std::vector<std::pair<int, double>> particles) {
    ParticlePoolData p;
    for (const auto& [id, x] : particles) {
        ParticleData d;
        d.poolId = id;
        d.position = {x, x};
        p.particles.push_back(d);
    }
    return p;
}

TriangulatedPathData triangles(double x, int contour) {
    TriangulatedPathData t;
    t.triangles.push_back({contour, {x, 0}, {1, 0}, {0, 1}});
    t.scaleX = contour;
    return t;
}

PointData points(double x, double lineEnd, double offset) {
    PointData p;
    p.positions = {{x, 0}};
    p.rotationLines = {{{0, 0}, {lineEnd, 1}}};
    p.timeOffsets = {offset};
    return p;
}

std::vector<Case> cases() {
    const BodyCacheMap base = map({{1, cache(0)}, {2, cache(5, 3)}});
    orrery::SolverReadData read;
    read.bodies = base;
    orrery::SolverReadData readMissing;
    readMissing.bodies = map({{1, cache(0)}});
    return {
        {"maps in another insertion order", Var{base}, Var{map({{2, cache(5, 3)}, {1, cache(0)}})}, true},
        {"map with an extra entry", Var{base}, Var{map({{1, cache(0)}, {2, cache(5, 3)}, {3, cache(0)}})},
         false},
        {"map with another key", Var{base}, Var{map({{1, cache(0)}, {4, cache(5, 3)}})}, false},
        {"optional index on one side only", Var{base}, Var{map({{1, cache(0, 0)}, {2, cache(5, 3)}})}, false},
        {"other last int", Var{base}, Var{map({{1, cache(0, std::nullopt, 1)}, {2, cache(5, 3)}})}, false},
        {"point moved by 0.001", Var{base}, Var{map({{1, cache(0.001)}, {2, cache(5, 3)}})}, false},
        {"point moved by 0.0009", Var{base}, Var{map({{1, cache(0.0009)}, {2, cache(5, 3)}})}, true},
        {"solver read data", Var{read}, Var{read}, true},
        {"solver read data missing a body", Var{read}, Var{readMissing}, false},
        {"single body caches", Var{cache(0, 2)}, Var{cache(0.0005, 2)}, true},
        {"single body caches with other optionals", Var{cache(0, 2)}, Var{cache(0, 3)}, false},
        {"pools with moved particles", Var{pool({{1, 0}, {2, 0}})}, Var{pool({{1, 5}, {2, 9}})}, true},
        {"pools in another order", Var{pool({{1, 0}, {2, 0}})}, Var{pool({{2, 0}, {1, 0}})}, false},
        {"pools of other sizes", Var{pool({{1, 0}})}, Var{pool({{1, 0}, {2, 0}})}, false},
        {"triangles differing outside their corners", Var{triangles(0, 1)}, Var{triangles(0.0005, 7)}, true},
        {"triangles with a moved corner", Var{triangles(0, 1)}, Var{triangles(0.01, 1)}, false},
        {"point data differing in offsets only", Var{points(0, 1, 0)}, Var{points(0.0005, 1, 9)}, true},
        {"point data with another rotation line", Var{points(0, 1, 0)}, Var{points(0, 1.01, 0)}, false},
        {"remap values differing in the pair only", Var{remap({1, 1}, Color{})}, Var{remap({2, 2}, Color{})},
         true},
        {"remap values with other colours", Var{remap({1, 1}, Color{})},
         Var{remap({1, 1}, Color{0xffffffffu})}, false},
        {"forces differing in the last field", Var{orrery::DynamicForce{{1, 0}, 2.0, 1}},
         Var{orrery::DynamicForce{{1.0005, 0}, 2.0, 9}}, true},
        {"forces of other strength", Var{orrery::DynamicForce{{1, 0}, 2.0, 1}},
         Var{orrery::DynamicForce{{1, 0}, 2.5, 1}}, false},
        {"rects within 0.00001", Var{orrery::Rect{{1, 1}, {2, 2}}}, Var{orrery::Rect{{1.000005, 1}, {2, 2}}},
         true},
        {"rects 0.0001 apart", Var{orrery::Rect{{1, 1}, {2, 2}}}, Var{orrery::Rect{{1.0001, 1}, {2, 2}}},
         false},
        {"other held type", Var{base}, Var{read}, false},
    };
}

TEST(DataEquality, HandlersCompareByTheirTypesRules) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.handler()->equals(c.a, c.b), c.equal);
    }
}

TEST(DataEquality, TypesThatNeverCompareDifferFromThemselves) {
    const Var values[] = {Var{PolyMesh{}},  Var{VectorFill{}},      Var{Stroke{}},
                          Var{Shader{}},    Var{Filter{}},          Var{orrery::KilnConstraint{}},
                          Var{AtlasData{}}, Var{orrery::InitSim{}}, Var{orrery::LayoutFunctor{}}};
    for (const Var& v : values) {
        SCOPED_TRACE(v.handler()->typeName());
        EXPECT_FALSE(v.handler()->equals(v, v));
    }
}

} // namespace
