#include "tests/support/LogCapture.h"
#include "core/values/Num.h"
#include "core/values/Var.h"

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using VarWriteTest = orrery::test::LogCaptureTest;

// The numeric writes of set_value<int>, <short> and <double> into int, short and double holders.
struct NumericWrite {
    const char* name;
    std::function<void(Var&)> write;
    int intHolder;
    short shortHolder;
    double doubleHolder;
};

TEST_F(VarWriteTest, NumericWritesConvertIntoTheHeldType) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const NumericWrite cases[] = {
        {"int 70000", [](Var& v) { v.set_value<int>(70000); }, 70000, 4464, 70000.0},
        {"short -5", [](Var& v) { v.set_value<short>(-5); }, -5, -5, -5.0},
        {"double -2.7", [](Var& v) { v.set_value<double>(-2.7); }, -2, -2, -2.7},
        {"double 1e10", [](Var& v) { v.set_value<double>(1e10); }, INT_MIN, 0, 1e10},
        {"double NaN", [nan](Var& v) { v.set_value<double>(nan); }, INT_MIN, 0, nan},
    };
    for (const NumericWrite& test : cases) {
        SCOPED_TRACE(test.name);
        Var intHolder(1);
        Var shortHolder(short(1));
        Var doubleHolder(1.0);
        test.write(intHolder);
        test.write(shortHolder);
        test.write(doubleHolder);
        const double stored = doubleHolder.as<double>();
        EXPECT_TRUE(stored == test.doubleHolder || (std::isnan(stored) && std::isnan(test.doubleHolder)));
        EXPECT_EQ(intHolder.as<int>(), test.intHolder);
        EXPECT_EQ(shortHolder.as<short>(), test.shortHolder);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarWriteTest, RefusedWritesLogAndChangeNothing) {
    const struct {
        const char* name;
        std::function<Var()> held;
        std::function<void(Var&)> write;
        const char* line;
    } cases[] = {
        {"int into bool", [] { return Var(true); }, [](Var& v) { v.set_value<int>(70000); },
         "Var error: Contains bool, but int requested (set value)."},
        {"double into string", [] { return Var(std::string("s")); }, [](Var& v) { v.set_value<double>(1.5); },
         "Var error: Contains string, but double requested (set value)."},
        {"short into num2<int>",
         [] {
             return Var(num2<int>{1, 2});
         },
         [](Var& v) { v.set_value<short>(1); }, "Var error: Contains int2, but short requested (set value)."},
        {"bool into int", [] { return Var(3); }, [](Var& v) { v.set_value<bool>(true); },
         "Var error: Contains int, but bool requested (set value)."},
        {"num2<double> into invalid", [] { return Var(); },
         [](Var& v) {
             v.set_value(num2<double>{1, 2});
         },
         "Var error: Contains invalid, but num2<double> requested (set value)."},
        {"pointer into invalid", [] { return Var(); }, [](Var& v) { v.set_ptr<num2<double>>(nullptr); },
         "Var error: Contains invalid, but num2<double> requested (set pointer)."},
        {"shared into invalid", [] { return Var(); },
         [](Var& v) { v.set_shared(std::make_shared<num2<double>>()); },
         "Var error: Contains invalid, but num2<double> requested (set shared pointer)."},
        {"string pointer into int", [] { return Var(3); }, [](Var& v) { v.set_ptr<std::string>(nullptr); },
         "Var error: Contains int, but std::string requested (set pointer)."},
        // A typed write on a Var without an object must not write through its null data pointer.
        {"null int pointer, int", [] { return Var(static_cast<int*>(nullptr)); },
         [](Var& v) { v.set_value<int>(4); }, "Var error: Contains int, but int requested (set value)."},
        {"null double pointer, short", [] { return Var(static_cast<double*>(nullptr)); },
         [](Var& v) { v.set_value<short>(4); },
         "Var error: Contains double, but short requested (set value)."},
        {"empty shared string", [] { return Var(std::shared_ptr<std::string>()); },
         [](Var& v) { v.set_value(std::string("x")); },
         "Var error: Contains string, but std::string requested (set value)."},
        {"null tuple, moved", [] { return Var(static_cast<num2<int>*>(nullptr)); },
         [](Var& v) {
             v.set_value(num2<int>{1, 2});
         },
         "Var error: Contains int2, but num2<int> requested (set value)."},
        {"after set_ptr(nullptr)",
         [] {
             Var v(1.0);
             v.set_ptr<double>(nullptr);
             return v;
         },
         [](Var& v) { v.set_value<double>(2.0); },
         "Var error: Contains double, but double requested (set value)."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Var held = test.held();
        log.clear();
        const std::type_info& type = held.type();
        void* data = held.data();
        test.write(held);
        EXPECT_EQ(log.texts(), std::vector<std::string>{test.line});
        EXPECT_EQ(held.type(), type);
        EXPECT_EQ(held.data(), data);
    }
}

TEST_F(VarWriteTest, RefusedWriteKeepsItsArgumentAndValue) {
    Var held(3);
    held.set_value<bool>(true);
    EXPECT_EQ(held.as<int>(), 3);

    std::string text = "kept";
    held.set_value(std::move(text));
    EXPECT_EQ(text, "kept");

    auto shared = std::make_shared<std::string>("x");
    held.set_shared(shared);
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(VarWriteTest, ValueWritesReachEverySharer) {
    Var first(num2<double>{1, 2});
    Var second = first;
    first.set_value(num2<double>{3, 4});
    EXPECT_EQ(second.as<num2<double>>(), (num2<double>{3, 4}));

    num2<int> outside{1, 1};
    {
        Var view(&outside);
        view.set_value(num2<int>{5, 6});
    }
    EXPECT_EQ(outside, (num2<int>{5, 6}));

    Var text(std::string("a"));
    std::string moved(50, 'm');
    text.set_value(std::move(moved));
    EXPECT_EQ(text.as<std::string>(), std::string(50, 'm'));
}

TEST_F(VarWriteTest, SetPointerDropsTheOwnedObject) {
    Var owned(std::string("owned"));
    std::weak_ptr<std::string> watch = owned.as_shared<std::string>();
    std::string outside = "outside";
    owned.set_ptr(&outside);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(owned.as_ptr<std::string>(), &outside);
    EXPECT_EQ(owned.as_shared<std::string>(), nullptr);
    owned = Var();
    EXPECT_EQ(outside, "outside");
}

TEST_F(VarWriteTest, SetSharedCoOwnsTheGivenObject) {
    Var held(num2<int>{});
    auto shared = std::make_shared<num2<int>>(num2<int>{1, 2});
    held.set_shared(shared);
    EXPECT_EQ(shared.use_count(), 2);
    held.set_value(num2<int>{7, 8});
    EXPECT_EQ(*shared, (num2<int>{7, 8}));
}

} // namespace
