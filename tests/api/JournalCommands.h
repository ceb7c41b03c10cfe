#pragma once

#include "api/Api.h"
#include "api/CommandAdapter.h"
#include "api/CommandExecution.h"
#include "core/graph/CommandBlock.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"

#include <string>
#include <vector>

namespace orrery::test {

// What the journal commands did, in order, as "<text> do|undo|redo".
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// "append": writes its argument "text" into the journal and answers the journal's length; without
// "text" it does nothing and leaves no undo step.
class AppendCommand : public Command, public CommandAdapter {
public:
    static constexpr const char* commandName = "append";
    explicit AppendCommand(Api*) {}

    std::string name() const override { return commandName; }
    void execute() override {
        if (!hasArg("text"))
            return;
        journal().push_back(getArg("text").as<std::string>() + " do");
        result = Var(static_cast<int>(journal().size()));
        succeeded = true;
    }

protected:
    void onUndo() override { journal().push_back(getArg("text").as<std::string>() + " undo"); }
    void onRedo() override { journal().push_back(getArg("text").as<std::string>() + " redo"); }
};

// "appendTwice": runs "append" with "text" and then with "text" followed by "!" as its two steps.
class AppendTwiceCommand : public CommandBlock, public CommandAdapter {
public:
    static constexpr const char* commandName = "appendTwice";
    explicit AppendTwiceCommand(Api* api) : api_(api) {}

    std::string name() const override { return commandName; }
    void execute() override {
        const std::string text = getArg("text").as<std::string>();
        executeCommandWithArgs(api_, "append", {Var("text"), Var(text)});
        executeCommandWithArgs(api_, "append", {Var("text"), Var(text + "!")});
        succeeded = true;
    }

private:
    Api* api_;
};

} // namespace orrery::test
