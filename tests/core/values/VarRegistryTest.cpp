#include "core/values/VarRegistry.h"
#include "tests/support/LogCapture.h"
#include "core/values/VarInt.h"

#include <future>
#include <string>
#include <vector>

namespace {

using VarRegistryTest = orrery::test::LogCaptureTest;

struct NamelessHandler : VarInt {
    std::string typeName() const override { return {}; }
};

struct SecondIntHandler : VarInt {};

TEST_F(VarRegistryTest, RefusesAnEmptyName) {
    VarRegistry registry;
    const NamelessHandler nameless;
    registry.registerType(&nameless);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Var type can't be empty."});
    EXPECT_TRUE(log.contains(spdlog::level::critical, "Var type can't be empty."));
    EXPECT_EQ(registry.getHandler(""), nullptr);
}

TEST_F(VarRegistryTest, KeepsTheFirstHandlerOfAName) {
    const SecondIntHandler second;
    gVarRegistry().registerType(&second);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Var type 'int' already registered."});
    EXPECT_TRUE(log.contains(spdlog::level::critical, "Var type 'int' already registered."));
    EXPECT_EQ(gVarRegistry().getHandler("int"), handlerForType<int>());
}

TEST_F(VarRegistryTest, UnknownNamesHaveNoHandler) {
    for (const char* name : {"invalid", "", "Int", "boolVector", "num2<int>"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gVarRegistry().getHandler(name), nullptr);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarRegistryTest, HandlerForTypeIsOneObjectOnEveryThread) {
    const VarHandler* here = handlerForType<double>();
    auto elsewhere = std::async(std::launch::async, [] { return handlerForType<double>(); });
    EXPECT_EQ(elsewhere.get(), here);
    EXPECT_EQ(handlerForType<double>(), here);
}

} // namespace
