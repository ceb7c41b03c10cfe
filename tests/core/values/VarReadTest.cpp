#include "tests/support/LogCapture.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/Var.h"
#include "core/values/VarHandler.h"

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using VarReadTest = orrery::test::LogCaptureTest;

// The numeric reads of as<int>, as<short> and as<double>: their own rules, never a log line.
struct NumericRead {
    const char* name;
    std::function<Var()> held;
    int asInt;
    short asShort;
    double asDouble;
};

TEST_F(VarReadTest, NumericReadsConvertWithoutMessage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const NumericRead cases[] = {
        {"int 7", [] { return Var(7); }, 7, 7, 7.0},
        {"int 70000", [] { return Var(70000); }, 70000, 4464, 70000.0},
        {"short -5", [] { return Var(short(-5)); }, -5, -5, -5.0},
        {"double -2.7", [] { return Var(-2.7); }, -2, -2, -2.7},
        {"double 1e10", [] { return Var(1e10); }, INT_MIN, 0, 1e10},
        {"double NaN", [nan] { return Var(nan); }, INT_MIN, 0, nan},
        {"bool true", [] { return Var(true); }, 1, 1, 1.0},
        {"bool false", [] { return Var(false); }, 0, 0, 0.0},
        {"string 3", [] { return Var(std::string("3")); }, 0, 0, 0.0},
        {"num2<int>",
         [] {
             return Var(num2<int>{4, 5});
         },
         0, 0, 0.0},
        {"invalid", [] { return Var(); }, 0, 0, 0.0},
        {"int without object", [] { return Var(static_cast<int*>(nullptr)); }, 0, 0, 0.0},
        {"double without object", [] { return Var(static_cast<double*>(nullptr)); }, 0, 0, 0.0},
    };
    for (const NumericRead& test : cases) {
        SCOPED_TRACE(test.name);
        const Var held = test.held();
        EXPECT_EQ(held.as<int>(), test.asInt);
        EXPECT_EQ(held.as<short>(), test.asShort);
        if (std::isnan(test.asDouble))
            EXPECT_TRUE(std::isnan(held.as<double>()));
        else
            EXPECT_EQ(held.as<double>(), test.asDouble);
    }
    EXPECT_TRUE(log.texts().empty());
}

// Every other read takes only the exact held type; a mismatch logs and yields the default.
TEST_F(VarReadTest, MismatchedValueReadsLogAndGiveTheDefault) {
    const struct {
        const char* name;
        Var held;
        std::function<bool(const Var&)> readsDefault;
        const char* line;
    } cases[] = {
        {"invalid as num2<double>", Var(),
         [](const Var& v) {
             return v.as<num2<double>>() == num2<double>{0, 0};
         },
         "Var error: Contains invalid, but num2<double> requested (as value)."},
        {"int as bool", Var(7), [](const Var& v) { return v.as<bool>() == false; },
         "Var error: Contains int, but bool requested (as value)."},
        {"string as bool", Var(std::string("3")), [](const Var& v) { return v.as<bool>() == false; },
         "Var error: Contains string, but bool requested (as value)."},
        {"int as string", Var(7), [](const Var& v) { return v.as<std::string>().empty(); },
         "Var error: Contains int, but std::string requested (as value)."},
        {"num4<int> as colour", Var(num4<int>{1, 2, 3, 4}),
         [](const Var& v) { return v.as<Color>() == Color(0xFF000000u); },
         "Var error: Contains int4, but Color requested (as value)."},
        {"num2<int> as num2<double>", Var(num2<int>{1, 2}),
         [](const Var& v) {
             return v.as<num2<double>>() == num2<double>{0, 0};
         },
         "Var error: Contains int2, but num2<double> requested (as value)."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        log.clear();
        EXPECT_TRUE(test.readsDefault(test.held));
        EXPECT_EQ(log.texts(), std::vector<std::string>{test.line});
        EXPECT_TRUE(log.contains(spdlog::level::critical, test.line));
    }
}

TEST_F(VarReadTest, ValueReadIsAnIndependentCopy) {
    Var held(std::string("abc"));
    Var sharer = held;
    std::string copy = held.as<std::string>();
    copy += "d";
    EXPECT_EQ(sharer.as<std::string>(), "abc");
    EXPECT_EQ(held.as<bool>(), false);
}

TEST_F(VarReadTest, PointerReadTakesOnlyTheExactTypeWithAnObject) {
    Var number(2.5);
    EXPECT_EQ(number.as_ptr<double>(), number.data());
    EXPECT_TRUE(log.texts().empty());

    const struct {
        const char* name;
        std::function<bool()> readsNull;
        const char* line;
    } cases[] = {
        {"double as int", [&] { return number.as_ptr<int>() == nullptr; },
         "Var error: Contains double, but int requested (as pointer)."},
        {"int2 as double2", [] { return Var(num2<int>{}).as_ptr<num2<double>>() == nullptr; },
         "Var error: Contains int2, but num2<double> requested (as pointer)."},
        {"invalid as colour", [] { return Var().as_ptr<Color>() == nullptr; },
         "Var error: Contains invalid, but Color requested (as pointer)."},
        {"null pointer",
         [] { return Var(static_cast<std::string*>(nullptr)).as_ptr<std::string>() == nullptr; },
         "Var error: Contains string, but std::string requested (as pointer)."},
        {"invalid shared", [] { return Var().as_shared<int>() == nullptr; },
         "Var error: Contains invalid, but int requested (as shared pointer)."},
        {"double shared as int", [&] { return number.as_shared<int>() == nullptr; },
         "Var error: Contains double, but int requested (as shared pointer)."},
        {"empty shared pointer", [] { return Var(std::shared_ptr<int>()).as_shared<int>() == nullptr; },
         "Var error: Contains int, but int requested (as shared pointer)."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        log.clear();
        EXPECT_TRUE(test.readsNull());
        EXPECT_EQ(log.texts(), std::vector<std::string>{test.line});
    }
}

TEST_F(VarReadTest, SharedReadNeedsSharedOwnership) {
    int outside = 4;
    Var view(&outside);
    EXPECT_EQ(view.as_ptr<int>(), &outside);
    EXPECT_EQ(view.as_shared<int>(), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::critical,
                             "Var error: Contains int, but int requested (as shared pointer)."));

    std::shared_ptr<int> kept;
    {
        Var owned(9);
        auto first = owned.as_shared<int>();
        auto second = owned.as_shared<int>();
        EXPECT_EQ(first.get(), owned.as_ptr<int>());
        EXPECT_EQ(first.use_count(), 3);
        kept = first;
    }
    EXPECT_EQ(*kept, 9);
}

TEST_F(VarReadTest, WritesThroughThePointerOfAConstVarAreSeen) {
    const Var held(num2<int>{1, 2});
    held.as_ptr<num2<int>>()->y = 5;
    EXPECT_EQ(held.as<num2<int>>(), (num2<int>{1, 5}));
}

} // namespace
