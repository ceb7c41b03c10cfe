#include "tests/applayer/app/AppTestSupport.h"

#include "api/CommandRegistry.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/values/VarBool.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"
#include "tests/core/script/SharedScriptEngine.h"

#include <map>
#include <typeinfo>

namespace orrery::test {

// Here the application object starts the script engine, as it does in the programs: the shipped
// definitions find it running once a test has started its application object.
void ensureScriptEngine() {}

void RecordingCommand::execute() {
    std::string line = name_;
    for (const auto& [key, value] : std::map<std::string, Var>(args.begin(), args.end())) {
        line += " " + key + "=";
        if (value.type() == typeid(std::string))
            line += value.as<std::string>();
        else if (value.type() == typeid(int))
            line += std::to_string(value.as<int>());
        else if (value.type() == typeid(bool))
            line += value.as<bool>() ? "true" : "false";
    }
    journal_.push_back(line);
    if (step_)
        step_();
    succeeded = true;
}

void AppTest::start() {
    app = std::make_unique<ProgramApp>(std::make_unique<RecordingAnalytics>(reports));
    registerRecordingCommand("deserialize");
    registerRecordingCommand("setProjectDescription");
    registerRecordingCommand("step");
    app->newScene();
}

void AppTest::registerRecordingCommand(const std::string& name) {
    app->commandRegistry()->registerCommand(
        name, [this, name](Api*, const CommandRegistry::ArgumentMap& args) -> Command* {
            auto* command = new RecordingCommand(name, journal, [this] {
                if (step)
                    step();
            });
            command->setArgs(args);
            return command;
        });
}

void AppTest::edit() {
    static int count = 0;
    executeCommand(app.get(), "step", "n", ++count);
}

} // namespace orrery::test
