#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/Var.h"
#include "core/values/VarHandler.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using VarFromDoubleTest = orrery::test::LogCaptureTest;

TEST_F(VarFromDoubleTest, NumbersTakeTheFormOfTheHeldType) {
    struct Case {
        Var held;
        double number;
        std::string stored;
    };
    const Case cases[] = {
        {Var(1.0), 2.6, "2.6"},
        {Var(1), 2.5, "3"},
        {Var(1), -2.5, "-3"},
        {Var(1), 2.4, "2"},
        {Var(1), 1e300, "-2147483648"},
        {Var(short(1)), 2.7, "2"},
        {Var(short(1)), -2.7, "-2"},
        {Var(false), 0.5, "true"},
        {Var(true), 0.4, "false"},
        {Var(num2<double>{}), 1.5, "{\"x\":1.5,\"y\":1.5}"},
        {Var(num3<double>{}), 1.5, "{\"x\":1.5,\"y\":1.5,\"z\":1.5}"},
        {Var(num4<double>{}), 1.5, "{\"w\":1.5,\"x\":1.5,\"y\":1.5,\"z\":1.5}"},
        {Var(num2<int>{}), 1.5, "{\"x\":2,\"y\":2}"},
        {Var(num3<int>{}), -1.5, "{\"x\":-2,\"y\":-2,\"z\":-2}"},
        {Var(Color()), 300.4, "{\"a\":255,\"b\":44,\"g\":44,\"r\":44}"},
        {Var(Color()), -256.0, "{\"a\":255,\"b\":0,\"g\":0,\"r\":0}"},
        {Var(std::string("text")), 1.0, "\"text\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.handler()->typeName() + " " + std::to_string(c.number));
        Var value = c.held.handler()->clone(c.held);
        value.setFromDouble(c.number);
        EXPECT_EQ(value.handler()->serialize(value).dump(), c.stored);
    }
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
