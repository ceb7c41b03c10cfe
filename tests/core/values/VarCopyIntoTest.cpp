#include "tests/support/LogCapture.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/Var.h"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Conversions that copy_into makes between the value types: the handlers' convertTo and convertFrom.
struct CopyCase {
    const char* name;
    std::function<Var()> source;
    std::function<Var()> target;
    bool copied;
    std::function<bool(const Var&)> holdsExpected;
};

template <typename T> std::function<Var()> make(T value) {
    return [value] { return Var(value); };
}

template <typename T> std::function<bool(const Var&)> holds(T expected) {
    return [expected](const Var& target) { return target.as_ptr<T>() && *target.as_ptr<T>() == expected; };
}

const double nan = std::numeric_limits<double>::quiet_NaN();

using VarCopyInto = orrery::test::LogCaptureTest;

TEST_F(VarCopyInto, ConvertsAsTheHandlersSayWithoutMessage) {
    const CopyCase cases[] = {
        {"int to double", make(7), make(0.0), true, holds(7.0)},
        {"double to int", make(2.7), make(0), true, holds(2)},
        {"double 2.99 to int", make(2.99), make(0), true, holds(2)},
        {"double -2.99 to int", make(-2.99), make(0), true, holds(-2)},
        {"double out of range to int", make(1e10), make(0), true, holds(INT_MIN)},
        {"double NaN to int", make(nan), make(0), true, holds(INT_MIN)},
        {"double 70000 to short", make(70000.0), make(short(0)), true, holds(short(4464))},
        {"double 0.5 to bool", make(0.5), make(false), true, holds(true)},
        {"double 0.49 to bool", make(0.49), make(true), true, holds(false)},
        {"double NaN to bool", make(nan), make(true), true, holds(false)},
        {"int -3 to bool", make(-3), make(true), true, holds(false)},
        {"int -1 to bool", make(-1), make(true), true, holds(false)},
        {"short 3 to bool", make(short(3)), make(false), true, holds(true)},
        {"int 65537 to short", make(65537), make(short(0)), true, holds(short(1))},
        {"short -4 to int", make(short(-4)), make(0), true, holds(-4)},
        {"bool to double", make(true), make(0.0), true, holds(1.0)},
        {"bool to int", make(true), make(0), true, holds(1)},
        {"num3<double> to double", make(num3<double>{1, 2, 3}), make(0.0), true, holds(3.0)},
        {"string to int", make(std::string("12")), make(9), false, holds(9)},
        {"int to string", make(12), make(std::string("x")), false, holds(std::string("x"))},
        {"num2<double> to num2<int>", make(num2<double>{-1.5, 2.7}), make(num2<int>{}), true,
         holds(num2<int>{-1, 2})},
        {"num2<int> to num2<double>", make(num2<int>{3, 4}), make(num2<double>{}), true,
         holds(num2<double>{3, 4})},
        {"num2<double> to num3<double>", make(num2<double>{1, 2}), make(num3<double>{7, 7, 7}), true,
         holds(num3<double>{1, 2, 0})},
        {"num3<double> to num2<double>", make(num3<double>{1, 2, 3}), make(num2<double>{}), true,
         holds(num2<double>{1, 2})},
        {"num4<double> to num2<double>", make(num4<double>{1, 2, 3, 4}), make(num2<double>{}), true,
         holds(num2<double>{1, 2})},
        {"num2<double> to num4<double>", make(num2<double>{1, 2}), make(num4<double>{5, 5, 5, 5}), false,
         holds(num4<double>{5, 5, 5, 5})},
        {"num4<int> to num4<double>", make(num4<int>{1, 2, 3, 4}), make(num4<double>{}), true,
         holds(num4<double>{1, 2, 3, 4})},
        {"num3<double> to num3<int>", make(num3<double>{1.9, -1.9, 3}), make(num3<int>{}), true,
         holds(num3<int>{1, -1, 3})},
        {"num2<int> to num3<int>", make(num2<int>{1, 2}), make(num3<int>{5, 5, 5}), false,
         holds(num3<int>{5, 5, 5})},
        {"colour to num4<int>", make(Color(0xFF112233)), make(num4<int>{1, 2, 3, 4}), false,
         holds(num4<int>{1, 2, 3, 4})},
        {"num4<int> to colour", make(num4<int>{1, 2, 3, 4}), make(Color(0x80808080)), false,
         holds(Color(0x80808080))},
        {"int to num2<int>", make(1), make(num2<int>{5, 5}), false, holds(num2<int>{5, 5})},
    };
    for (const CopyCase& test : cases) {
        SCOPED_TRACE(test.name);
        Var source = test.source();
        Var target = test.target();
        EXPECT_EQ(source.copy_into(target), test.copied);
        EXPECT_TRUE(test.holdsExpected(target));
    }
    EXPECT_TRUE(log.texts().empty());
}

} // namespace
