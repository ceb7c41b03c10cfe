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
using ScalarHandlerTest = orrery::test::LogCaptureTest;

// JSON reads of the scalars: each starts from a held value and expects what the Var then holds.
struct JsonRead {
    const char* name;
    std::function<Var()> start;
    json input;
    std::function<bool(const Var&)> holdsExpected;
};

template <typename T> std::function<Var()> start(T value) {
    return [value] { return Var(value); };
}

template <typename T> std::function<bool(const Var&)> holds(T expected) {
    return [expected](const Var& v) { return v.as_ptr<T>() && *v.as_ptr<T>() == expected; };
}

TEST_F(ScalarHandlerTest, JsonReadsConvertOrKeepTheValue) {
    const JsonRead cases[] = {
        {"bool from 0.7", start(true), 0.7, holds(false)},
        {"bool from 1.2", start(false), 1.2, holds(true)},
        {"bool from text", start(false), "true", holds(false)},
        {"bool from 2^32", start(true), json(std::int64_t(1) << 32), holds(false)},
        {"bool from -1", start(false), -1, holds(true)},
        {"bool from boolean", start(false), true, holds(true)},
        {"double from true", start(1.5), true, holds(1.5)},
        {"double from 3", start(1.5), 3, holds(3.0)},
        {"double from null", start(1.5), nullptr, holds(1.5)},
        {"int from 3.9", start(0), 3.9, holds(3)},
        {"int from -3.9", start(0), -3.9, holds(-3)},
        {"int from true", start(0), true, holds(1)},
        {"int from text", start(9), "3", holds(9)},
        {"int from 2^32 + 5", start(0), json((std::int64_t(1) << 32) + 5), holds(5)},
        {"int from unsigned 2^32 - 1", start(0), json(std::uint64_t(0xFFFFFFFFu)), holds(-1)},
        {"int from 1e10", start(0), 1e10, holds(INT_MIN)},
        {"int from array", start(4), json::array({1}), holds(4)},
        {"short from 70000", start(short(0)), 70000, holds(short(4464))},
        {"short from 70000.5", start(short(0)), 70000.5, holds(short(4464))},
        {"short from false", start(short(3)), false, holds(short(0))},
        {"string from 5", start(std::string("a")), 5, holds(std::string())},
        {"string from null", start(std::string("a")), nullptr, holds(std::string())},
        {"string from text", start(std::string("a")), "b", holds(std::string("b"))},
    };
    for (const JsonRead& test : cases) {
        SCOPED_TRACE(test.name);
        Var value = test.start();
        value.handler()->deserialize(test.input, value);
        EXPECT_TRUE(test.holdsExpected(value));
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(ScalarHandlerTest, JsonWritesKeepTheKind) {
    const struct {
        const char* name;
        Var value;
        json expected;
    } cases[] = {
        {"short -2", Var(short(-2)), json(std::int64_t(-2))},
        {"bool true", Var(true), json(true)},
        {"bool false", Var(false), json(false)},
        {"int", Var(-7), json(std::int64_t(-7))},
        {"double", Var(2.5), json(2.5)},
        {"string", Var("text"), json("text")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const json written = test.value.handler()->serialize(test.value);
        EXPECT_EQ(written, test.expected);
        EXPECT_EQ(written.type(), test.expected.type());
    }
}

TEST_F(ScalarHandlerTest, OrderAndEquality) {
    const VarHandler* doubles = handlerForType<double>();
    EXPECT_TRUE(doubles->lessThan(Var(1.0), Var(2.0)));
    EXPECT_FALSE(doubles->lessThan(Var(1.0), Var(2)));
    EXPECT_FALSE(handlerForType<bool>()->lessThan(Var(false), Var(true)));
    EXPECT_TRUE(handlerForType<int>()->lessThan(Var(-1), Var(0)));
    EXPECT_TRUE(handlerForType<short>()->lessThan(Var(short(-1)), Var(short(0))));
    EXPECT_FALSE(handlerForType<std::string>()->lessThan(Var("a"), Var("b")));

    EXPECT_TRUE(doubles->equals(Var(-0.0), Var(0.0)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(doubles->equals(Var(nan), Var(nan)));
    EXPECT_FALSE(doubles->equals(Var(1.0), Var(1)));
    EXPECT_TRUE(handlerForType<std::string>()->equals(Var("a"), Var("a")));
    EXPECT_FALSE(handlerForType<std::string>()->equals(Var("a"), Var(std::string("a\0", 2))));
}

TEST_F(ScalarHandlerTest, ConvertibilityAmongTheNumbers) {
    const std::type_info* numbers[] = {&typeid(bool), &typeid(int), &typeid(short), &typeid(double)};
    for (const auto* handler :
         {handlerForType<bool>(), handlerForType<int>(), handlerForType<short>(), handlerForType<double>()}) {
        SCOPED_TRACE(handler->typeName());
        for (const auto* type : numbers)
            EXPECT_TRUE(handler->canConvert(*type));
        EXPECT_FALSE(handler->canConvert(typeid(std::string)));
        EXPECT_FALSE(handler->canConvert(typeid(num3<double>)));
        EXPECT_FALSE(handler->canConvert(typeid(num2<int>)));
        EXPECT_FALSE(handler->canConvert(typeid(num4<int>)));
    }
    EXPECT_FALSE(handlerForType<std::string>()->canConvert(typeid(std::string)));
}

TEST_F(ScalarHandlerTest, DefaultsResetAndScratchValues) {
    const VarHandler* strings = handlerForType<std::string>();
    Var made = strings->makeDefault();
    EXPECT_EQ(made.as<std::string>(), "");

    Var text(std::string(100, 't'));
    strings->reset(text);
    EXPECT_EQ(text.as<std::string>(), "");

    Var number(5.5);
    handlerForType<double>()->reset(number);
    EXPECT_EQ(number.as<double>(), 0.0);

    bool called = false;
    handlerForType<int>()->withDefault([&](Var& scratch) {
        called = true;
        EXPECT_EQ(scratch.type(), typeid(int));
        EXPECT_EQ(scratch.as<int>(), 0);
        EXPECT_EQ(scratch.as_shared<int>(), nullptr);
    });
    EXPECT_TRUE(called);
}

} // namespace
