#pragma once

#include "api/AppBase.h"
#include "applayer/commands/ApiCommand.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeRegistry.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

class CompNode;

namespace orrery::test {

// An application with the shipped node definitions, the application commands, the active composition
// "compNode#1", the type "item" (an element with the double "a", the compound "pair" and the output "sum"
// computed from "a") and, for the steps whose classes land elsewhere, small commands of their names:
// "keyframe" notes "keyframe <attribute> <frame> <value>" in the journal; "connect" and "disconnect"
// change the connection undoably, note "connect <from> <to>" and answer whether they did.
class CommandTest : public LogCaptureTest {
protected:
    void SetUp() override;

    NodeBase* add(const std::string& type);
    // Connects a new animation curve node to the attribute.
    NodeBase* animate(NodeBase* node, const std::string& attribute);
    Var run(const std::string& name, const std::vector<Var>& args);
    // Registers a command of the name that notes "<name> <argument>=<value> ..." (arguments in name order,
    // texts, ints and bools) and is recorded.
    void registerJournalCommand(const std::string& name);

    NodeRegistry registry;
    AppBase app;
    CompNode* comp = nullptr;
    std::vector<std::string> journal;
};

} // namespace orrery::test
