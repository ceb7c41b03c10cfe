#include "tests/support/LogCapture.h"
#include "core/values/Num.h"
#include "core/values/Var.h"
#include "core/values/VarHandler.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <limits>
#include <string>

namespace {

using nlohmann::json;
using VarTupleTest = orrery::test::LogCaptureTest;

template <typename T> std::function<bool(const Var&)> holds(T expected) {
    return [expected](const Var& v) { return v.as_ptr<T>() && *v.as_ptr<T>() == expected; };
}

TEST_F(VarTupleTest, JsonReadsTheObjectAndTheArrayForm) {
    const struct {
        const char* name;
        Var start;
        json input;
        std::function<bool(const Var&)> holdsExpected;
    } cases[] = {
        {"object truncated into int", Var(num2<int>{}), json{{"x", 1.9}, {"y", -1.9}},
         holds(num2<int>{1, -1})},
        {"object with only x", Var(num2<double>{7, 8}), json{{"x", 5}}, holds(num2<double>{5, 8})},
        {"object with boolean x", Var(num2<double>{7, 8}), json{{"x", true}}, holds(num2<double>{7, 8})},
        {"object with unsigned and other names", Var(num3<int>{}), json{{"z", 4u}, {"q", 1}},
         holds(num3<int>{0, 0, 4})},
        {"array with text", Var(num2<int>{7, 8}), json::array({1, "a"}), holds(num2<int>{1, 0})},
        {"array too long", Var(num2<int>{7, 8}), json::array({1, 2, 3}), holds(num2<int>{7, 8})},
        {"array of four", Var(num4<double>{}), json::array({1, 2, 3, 4}), holds(num4<double>{1, 2, 3, 4})},
        {"four into three", Var(num3<double>{5, 5, 5}), json::array({1, 2, 3, 4}),
         holds(num3<double>{5, 5, 5})},
        {"number", Var(num2<double>{7, 8}), json(3), holds(num2<double>{7, 8})},
        {"null", Var(num4<int>{1, 2, 3, 4}), json(), holds(num4<int>{1, 2, 3, 4})},
        {"huge into int", Var(num2<int>{}), json{{"x", 1e12}}, holds(num2<int>{INT_MIN, 0})},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Var value = test.start;
        value.handler()->deserialize(test.input, value);
        EXPECT_TRUE(test.holdsExpected(value));
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarTupleTest, JsonWritesAnObjectOfTheComponentKind) {
    const Var integers(num3<int>{1, 2, 3});
    const json written = integers.handler()->serialize(integers);
    EXPECT_EQ(written, (json{{"x", 1}, {"y", 2}, {"z", 3}}));
    EXPECT_TRUE(written["x"].is_number_integer());

    const Var doubles(num4<double>{1, 2, 3, 4});
    const json floating = doubles.handler()->serialize(doubles);
    EXPECT_TRUE(floating["w"].is_number_float());
    EXPECT_EQ(floating.dump(), R"({"w":4.0,"x":1.0,"y":2.0,"z":3.0})");
}

TEST_F(VarTupleTest, EqualityIsTolerantForDoublesOnly) {
    const VarHandler* double3 = handlerForType<num3<double>>();
    EXPECT_TRUE(double3->equals(Var(num3<double>{1, 2, 3}), Var(num3<double>{1, 2, 3.0005})));
    EXPECT_FALSE(double3->equals(Var(num3<double>{1, 2, 0}), Var(num3<double>{1, 2, 0.001})));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(double3->equals(Var(num3<double>{nan, 2, 3}), Var(num3<double>{nan, 2, 3})));
    EXPECT_FALSE(double3->equals(Var(num3<double>{1, 2, 3}), Var(num3<int>{1, 2, 3})));
    EXPECT_FALSE(handlerForType<num4<int>>()->equals(Var(num4<int>{1, 2, 3, 4}), Var(num4<int>{1, 2, 3, 5})));
    EXPECT_TRUE(
        handlerForType<num2<double>>()->equals(Var(num2<double>{1, 2}), Var(num2<double>{1.0009, 2})));
    EXPECT_FALSE(double3->lessThan(Var(num3<double>{0, 0, 0}), Var(num3<double>{1, 1, 1})));
}

TEST_F(VarTupleTest, ConvertibilityFollowsTheTable) {
    EXPECT_TRUE(handlerForType<num2<int>>()->canConvert(typeid(num2<double>)));
    EXPECT_TRUE(handlerForType<num3<double>>()->canConvert(typeid(num2<double>)));
    EXPECT_FALSE(handlerForType<num4<double>>()->canConvert(typeid(num2<double>)));
    EXPECT_FALSE(handlerForType<num2<double>>()->canConvert(typeid(num4<double>)));
    EXPECT_FALSE(handlerForType<num2<double>>()->canConvert(typeid(double)));
}

TEST_F(VarTupleTest, ComponentsAreNamedChildren) {
    const VarHandler* int3 = handlerForType<num3<int>>();
    const VarHandler* int4 = handlerForType<num4<int>>();
    EXPECT_EQ(int3->childCount(Var(num3<int>{})), 3u);
    EXPECT_EQ(int3->nameOfChild(3), "");
    EXPECT_EQ(int4->nameOfChild(3), "w");
    EXPECT_EQ(int4->childType(0), "int");
    EXPECT_EQ(handlerForType<num2<double>>()->childType(1), "double");

    Var point(num2<double>{1, 1});
    Var child(2.5);
    point.handler()->childToParent(child, point, 2);
    EXPECT_EQ(point.as<num2<double>>(), (num2<double>{1, 1}));
    point.handler()->childToParent(child, point, 1);
    EXPECT_EQ(point.as<num2<double>>(), (num2<double>{1, 2.5}));

    Var pixel(num2<int>{1, 1});
    pixel.handler()->childToParent(child, pixel, 1);
    EXPECT_EQ(pixel.as<num2<int>>(), (num2<int>{1, 2}));

    Var component(0.0);
    point.handler()->parentToChild(point, component, 1);
    EXPECT_EQ(component.as<double>(), 2.5);
    point.handler()->parentToChild(point, component, 5);
    EXPECT_EQ(component.as<double>(), 2.5);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarTupleTest, ChildOperationsOnATupleWithoutObjectChangeNothing) {
    Var missing(static_cast<num2<int>*>(nullptr));
    Var child(4);
    missing.handler()->childToParent(child, missing, 0);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Var error: Contains int2, but num2<int> requested (as pointer)."});
    EXPECT_EQ(child.as<int>(), 4);
}

} // namespace
