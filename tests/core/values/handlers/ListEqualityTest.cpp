#include "core/values/handlers/ListHandlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    Var a;
    Var b;
    bool equal;
};

template <typename T> Case same(const char* name, std::vector<T> a, std::vector<T> b, bool equal) {
    return {name, Var{std::move(a)}, Var{std::move(b)}, equal};
}

orrery::ThreeDTransform transform(double offset, float distance) {
    orrery::ThreeDTransform t;
    t.positionX = offset;
    t.rotationY = offset;
    t.targetZ = offset;
    t.perspectiveDistance = distance;
    return t;
}

orrery::SolverWriteData solverData(std::vector<int> indices, double x, std::vector<double> rotations,
                                   std::vector<int> kill) {
    orrery::SolverWriteData d;
    d.indices = std::move(indices);
    d.positions = {{x, 0.0}};
    d.rotations = std::move(rotations);
    d.killIndices = std::move(kill);
    return d;
}

TEST(ListEquality, ComparesLengthThenEachElementByItsRule) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    int bodyA = 0;
    int bodyB = 0;
    auto* a = reinterpret_cast<b2Body*>(&bodyA);
    auto* b = reinterpret_cast<b2Body*>(&bodyB);

    const Case cases[] = {
        same<int>("empty ints", {}, {}, true),
        same<int>("longer list with the same start", {1, 2}, {1, 2, 3}, false),
        same<int>("ints", {1, 2, 3}, {1, 2, 3}, true),
        same<int>("ints differ", {1, 2, 3}, {1, 2, 4}, false),
        same<short>("shorts", {-3, 7}, {-3, 7}, true),
        same<double>("doubles are exact", {0.1 + 0.2}, {0.3}, false),
        same<double>("infinities are equal", {inf}, {inf}, true),
        same<double>("NaN equals nothing", {nan}, {nan}, false),
        same<double>("signed zeros are equal", {-0.0}, {0.0}, true),
        same<std::string>("texts", {"a", "bc"}, {"a", "bc"}, true),
        same<std::string>("texts differ in length", {"a"}, {"a "}, false),
        same<num2<int>>("int tuples at the extremes", {{intMin, intMax}}, {{intMin, intMax}}, true),
        same<num2<int>>("int tuples differ by one", {{intMin, intMax}}, {{intMin + 1, intMax}}, false),
        same<num2<double>>("point 0.0009 away", {{0, 0}}, {{0.0009, 0}}, true),
        same<num2<double>>("point 0.001 away", {{0, 0}}, {{0.001, 0}}, false),
        same<num2<double>>("tolerance chain first link", {{0, 0}}, {{0.0006, 0}}, true),
        same<num2<double>>("tolerance chain second link", {{0.0006, 0}}, {{0.0012, 0}}, true),
        same<num2<double>>("tolerance is not transitive", {{0, 0}}, {{0.0012, 0}}, false),
        same<num2<double>>("NaN components never match", {{nan, 0}}, {{nan, 0}}, false),
        same<num2<double>>("infinite components never match", {{inf, 0}}, {{inf, 0}}, false),
        same<num3<double>>("triple 0.0009 away", {{0, 0, 0}}, {{0.0009, 0, 0}}, true),
        same<num3<double>>("triple 0.001 away", {{0, 0, 0}}, {{0.001, 0, 0}}, false),
        same<num4<double>>("quad last component 0.001 away", {{0, 0, 0, 0}}, {{0, 0, 0, 0.001}}, false),
        same<num4<double>>("quad within tolerance", {{1, 2, 3, 4}}, {{1, 2, 3, 4.0009}}, true),
        same<Color>("colours differ only in alpha", {Color{0xff102030u}}, {Color{0x7f102030u}}, false),
        same<Color>("colours", {Color{0xff102030u}}, {Color{0xff102030u}}, true),
        same<AssetImportInfo>("asset infos", {{"a.png", true}}, {{"a.png", true}}, true),
        same<AssetImportInfo>("asset infos differ in the flag", {{"a.png", true}}, {{"a.png", false}}, false),
        same<orrery::ThreeDTransform>("transforms 0.0005 apart", {transform(0, 1000)},
                                      {transform(0.0005, 1000)}, true),
        same<orrery::ThreeDTransform>("transforms with distances one bit apart", {transform(0, 1000)},
                                      {transform(0.0005, std::nextafter(1000.0f, 2000.0f))}, false),
        same<orrery::ThreeDTransform>("transforms 0.001 apart", {transform(0, 1000)},
                                      {transform(0.001, 1000)}, false),
        same<orrery::DynamicBody>("same body, other second member", {{a, 1}}, {{a, 2}}, true),
        same<orrery::DynamicBody>("other body", {{a, 1}}, {{b, 1}}, false),
        same<orrery::SolverWriteData>("solver data differing only in kill indices",
                                      {solverData({1}, 0, {0.5}, {1})}, {solverData({1}, 0, {0.5}, {2, 3})},
                                      true),
        same<orrery::SolverWriteData>("solver data with close positions but other indices",
                                      {solverData({1}, 0, {0.5}, {})}, {solverData({2}, 0.0005, {0.5}, {})},
                                      false),
        same<orrery::SolverWriteData>("solver data with other rotations", {solverData({1}, 0, {0.5}, {})},
                                      {solverData({1}, 0, {0.5001}, {})}, false),
        same<orrery::editable::EditablePath>("empty editable paths", {orrery::editable::EditablePath{}},
                                             {orrery::editable::EditablePath{}}, true),
        same<orrery::editable::PathFrame>("path frames with default keys", {orrery::editable::PathFrame{}},
                                          {orrery::editable::PathFrame{}}, true),
        same<Shader>("empty shader lists", {}, {}, true),
        same<Shader>("shader lists never match", {Shader{}}, {Shader{}}, false),
        same<Filter>("filter lists never match", {Filter{}}, {Filter{}}, false),
        same<PolyMesh>("mesh lists never match", {PolyMesh{}}, {PolyMesh{}}, false),
        same<LegacyEditablePath>("legacy path lists never match", {LegacyEditablePath{}},
                                 {LegacyEditablePath{}}, false),
        same<LegacyPathFrame>("legacy frame lists never match", {LegacyPathFrame{}}, {LegacyPathFrame{}},
                              false),
        same<LegacyPathFrame>("empty legacy frame lists", {}, {}, true),
        {"another list type", Var{std::vector<int>{1}}, Var{std::vector<short>{1}}, false},
        {"a single element", Var{std::vector<int>{1}}, Var{1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.handler()->equals(c.a, c.b), c.equal);
    }
}

TEST(ListEquality, ListsWhoseElementsNeverMatchDifferEvenFromThemselves) {
    const Var meshes{std::vector<PolyMesh>(2)};
    EXPECT_FALSE(meshes.handler()->equals(meshes, meshes));
    const Var frames{std::vector<orrery::editable::PathFrame>(1)};
    EXPECT_TRUE(frames.handler()->equals(frames, frames));
}

TEST(ListEquality, PathFramesCompareTheirKeyRecords) {
    std::vector<orrery::editable::PathFrame> a(1);
    std::vector<orrery::editable::PathFrame> b(1);
    b[0].key.locked = false;
    EXPECT_FALSE(handlerForType<std::vector<orrery::editable::PathFrame>>()->equals(Var{a}, Var{b}));
    b[0].key.locked = true;
    b[0].path.setFillType(SkPathFillType::kEvenOdd);
    EXPECT_FALSE(handlerForType<std::vector<orrery::editable::PathFrame>>()->equals(Var{a}, Var{b}));
}

} // namespace
