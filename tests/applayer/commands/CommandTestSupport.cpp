#include "tests/applayer/commands/CommandTestSupport.h"

#include "api/CommandExecution.h"
#include "api/CommandRegistry.h"
#include "applayer/commands/CommandArguments.h"
#include "applayer/commands/RegisterAppComponents.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributePath.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/CompNode.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/Scene.h"
#include "core/values/VarBool.h"
#include "core/values/VarDouble.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <typeinfo>

namespace orrery::test {

namespace {

std::vector<std::string>* currentJournal = nullptr;

class KeyframeStep : public ApiCommand {
public:
    static constexpr const char* commandName = "keyframe";
    using ApiCommand::ApiCommand;
    std::string name() const override { return commandName; }
    void execute() override {
        currentJournal->push_back(fmt::format("keyframe {} {} {}", getArg("attribute").as<std::string>(),
                                              getArg("frame").as<int>(), getArg("value").as<double>()));
        succeeded = true;
    }
};

// Connects "from" to "to" (or disconnects them), and the reverse on undo.
class ConnectionStep : public ApiCommand {
public:
    ConnectionStep(Api* api, bool connecting) : ApiCommand(api), connecting_(connecting) {}
    std::string name() const override { return connecting_ ? "connect" : "disconnect"; }
    void execute() override {
        currentJournal->push_back(name() + " " + getArg("from").as<std::string>() + " " +
                                  getArg("to").as<std::string>());
        succeeded = change(connecting_);
        result = Var(succeeded);
    }

protected:
    void onUndo() override { change(!connecting_); }
    void onRedo() override { change(connecting_); }

private:
    bool change(bool connect) {
        const AttributePath from(getArg("from").as<std::string>());
        const AttributePath to(getArg("to").as<std::string>());
        DependencyGraph* graph = api->scene()->graph();
        if (connect)
            return !graph->connectAttributes(from, to).empty();
        Attribute* source = api->getAttribute(from.nodeId, from.attrId);
        Attribute* target = api->getAttribute(to.nodeId, to.attrId);
        return source && target && graph->disconnectAttributes(source, target);
    }

    bool connecting_;
};

// Resets "node"."attr" to its default, and gives the value back on undo.
class ResetStep : public ApiCommand {
public:
    static constexpr const char* commandName = "resetAttribute";
    using ApiCommand::ApiCommand;
    std::string name() const override { return commandName; }
    void execute() override {
        path_ = AttributePath(getArg("node").as<std::string>(), getArg("attr").as<std::string>());
        currentJournal->push_back("resetAttribute " + path_.toString());
        Attribute* attribute = api->getAttribute(path_.nodeId, path_.attrId);
        if (!attribute)
            return;
        old_ = attribute->getValue();
        attribute->resetValue(false);
        succeeded = true;
    }

protected:
    void onUndo() override {
        if (Attribute* attribute = api->getAttribute(path_.nodeId, path_.attrId))
            attribute->setValue(old_);
    }

private:
    AttributePath path_;
    Var old_;
};

// "<name> <argument>=<value> ..." with the arguments in name order (texts, ints and bools).
std::string journalLine(const std::string& name, const CommandAdapter& command) {
    std::string line = name;
    for (const auto& [key, value] : std::map<std::string, Var>(command.args.begin(), command.args.end())) {
        line += " " + key + "=";
        if (value.type() == typeid(std::string))
            line += value.as<std::string>();
        else if (value.type() == typeid(int))
            line += std::to_string(value.as<int>());
        else if (value.type() == typeid(bool))
            line += value.as<bool>() ? "true" : "false";
    }
    return line;
}

class JournalCommand : public ApiCommand {
public:
    JournalCommand(Api* api, std::string name) : ApiCommand(api), name_(std::move(name)) {}
    std::string name() const override { return name_; }
    void execute() override {
        currentJournal->push_back(journalLine(name_, *this));
        succeeded = true;
    }

private:
    std::string name_;
};

// "create" and "createWithSetup": a node of "type", taken out again on undo; answers its id.
class CreateStep : public ApiCommand {
public:
    CreateStep(Api* api, std::string name) : ApiCommand(api), name_(std::move(name)) {}
    std::string name() const override { return name_; }
    void execute() override {
        currentJournal->push_back(journalLine(name_, *this));
        NodeBase* node = api->scene()->createNode(getArg("type").as<std::string>(), "");
        if (!node)
            return;
        id_ = node->getId();
        result = Var(id_);
        succeeded = true;
    }

protected:
    void onUndo() override { api->scene()->takeNode(id_); }

private:
    std::string name_;
    std::string id_;
};

struct CreateNodeStep : CreateStep {
    static constexpr const char* commandName = "create";
    explicit CreateNodeStep(Api* api) : CreateStep(api, commandName) {}
};

struct CreateWithSetupStep : CreateStep {
    static constexpr const char* commandName = "createWithSetup";
    explicit CreateWithSetupStep(Api* api) : CreateStep(api, commandName) {}
};

// "parent": puts "node" under "parent", and back under its former parent on undo.
class ParentStep : public ApiCommand {
public:
    static constexpr const char* commandName = "parent";
    using ApiCommand::ApiCommand;
    std::string name() const override { return commandName; }
    void execute() override {
        currentJournal->push_back(journalLine(commandName, *this));
        NodeBase* node = api->getNode(getArg("node").as<std::string>());
        if (!node)
            return;
        NodeBase* former = getNodeParent(node);
        formerParent_ = former ? former->getId() : "";
        api->scene()->parentNode(node->getId(), getArg("parent").as<std::string>(), false, false);
        succeeded = true;
    }

protected:
    void onUndo() override {
        api->scene()->parentNode(getArg("node").as<std::string>(), formerParent_, false, false);
    }

private:
    std::string formerParent_;
};

// "rename": gives "this" the name "to", and its former name back on undo.
class RenameStep : public ApiCommand {
public:
    static constexpr const char* commandName = "rename";
    using ApiCommand::ApiCommand;
    std::string name() const override { return commandName; }
    void execute() override {
        currentJournal->push_back(journalLine(commandName, *this));
        const std::string id = getArg("this").as<std::string>();
        former_ = api->scene()->getNodeName(id);
        api->scene()->setNodeName(id, getArg("to").as<std::string>());
        succeeded = true;
    }

protected:
    void onUndo() override { api->scene()->setNodeName(getArg("this").as<std::string>(), former_); }

private:
    std::string former_;
};

struct ConnectStep : ConnectionStep {
    static constexpr const char* commandName = "connect";
    explicit ConnectStep(Api* api) : ConnectionStep(api, true) {}
};

struct DisconnectStep : ConnectionStep {
    static constexpr const char* commandName = "disconnect";
    explicit DisconnectStep(Api* api) : ConnectionStep(api, false) {}
};

} // namespace

void CommandTest::SetUp() {
    currentJournal = &journal;
    bindNodeTypesAndClasses(nullptr, nullptr);
    std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
    NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(file, nullptr, false));
    NodeDefinition* item = registry.definition("element")->createInherited("item");
    item->addAttribute("a", "double");
    item->addAttribute("pair", "double2");
    item->addAttribute("sum", "double");
    item->getAttribute("sum")->addTriggers({"a"});
    item->addAttribute("material", "nodeId");
    item->addAttribute("stroke", "nodeId");
    item->addAttribute("values", "list");
    item->getAttribute("values")->addListChild("double");
    item->addAttribute("pairs", "list");
    item->getAttribute("pairs")->addListChild("double2");
    registry.registerDefinitions(item);

    registerAppCommands(&app);
    CommandRegistry* commands = app.commandRegistry();
    commands->registerCommand<KeyframeStep>();
    commands->registerCommand<ConnectStep>();
    commands->registerCommand<DisconnectStep>();
    commands->registerCommand<ResetStep>();
    commands->registerCommand<CreateNodeStep>();
    commands->registerCommand<CreateWithSetupStep>();
    commands->registerCommand<ParentStep>();
    commands->registerCommand<RenameStep>();
    comp = dynamic_cast<CompNode*>(add("compNode"));
    app.scene()->setActiveComp(comp);
    log.clear();
}

NodeBase* CommandTest::add(const std::string& type) {
    std::unique_ptr<NodeBase> node = registry.definition(type)->create();
    NodeBase* added = node.get();
    app.scene()->graph()->addNode(std::move(node));
    return added;
}

NodeBase* CommandTest::animate(NodeBase* node, const std::string& attribute) {
    NodeBase* curve = add("animationCurve");
    app.scene()->graph()->connectAttributes({curve->getId(), "out"}, {node->getId(), attribute});
    return curve;
}

void CommandTest::registerJournalCommand(const std::string& name) {
    app.commandRegistry()->registerCommand(name, [name](Api* api, const CommandRegistry::ArgumentMap& args) {
        auto command = std::make_unique<JournalCommand>(api, name);
        command->setArgs(args);
        return static_cast<Command*>(command.release());
    });
}

Var CommandTest::run(const std::string& name, const std::vector<Var>& args) {
    return executeCommandWithArgs(&app, name, args);
}

} // namespace orrery::test
