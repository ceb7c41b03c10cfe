#include "applayer/menus/ExecuteCommand.h"
#include "api/AppBase.h"
#include "api/CommandAdapter.h"
#include "api/CommandRegistry.h"
#include "core/graph/Command.h"
#include "core/values/VarBool.h"
#include "core/values/VarDouble.h"
#include "core/values/VarHandler.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// "describe": answers its arguments as "name=type" joined by ",", in name order.
class DescribeCommand : public Command, public CommandAdapter {
public:
    static constexpr const char* commandName = "describe";
    explicit DescribeCommand(Api*) {}
    std::string name() const override { return commandName; }
    void execute() override {
        const std::map<std::string, Var> sorted(args.begin(), args.end());
        std::string text;
        for (const auto& [key, value] : sorted)
            text += (text.empty() ? "" : ",") + key + "=" + value.handler()->typeName();
        result = Var(text);
        succeeded = true;
    }
};

TEST(ExecuteCommand, PacksAlternatingNamesAndValuesOfAnyKind) {
    AppBase app;
    app.commandRegistry()->registerCommand<DescribeCommand>();
    const std::string name = "n";
    const Var held(2.5);
    const Var result = orrery::executeCommand(&app, "describe", "text", "a", name, std::string("b"), "count",
                                              3, "flag", true, "value", held);
    EXPECT_EQ(result.as<std::string>(), "count=int,flag=bool,n=string,text=string,value=double");
    EXPECT_EQ(orrery::executeCommand(&app, "describe").as<std::string>(), "");
}

} // namespace
