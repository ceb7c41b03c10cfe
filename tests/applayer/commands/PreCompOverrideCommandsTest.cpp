#include "api/CommandRegistry.h"
#include "applayer/commands/cmdInsertListAttribute.h"
#include "core/graph/Attribute.h"
#include "core/graph/CommandManager.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/Num.h"
#include "core/values/VarBool.h"
#include "core/values/VarDouble.h"
#include "core/values/VarString.h"
#include "core/values/VarTuple.h"
#include "tests/applayer/commands/CommandTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "addListAttribute" until its class lands: appends to the list "attribute" like "insertListAttribute"
// and notes "addListAttribute attribute=<path>"; answers the index, or the fixture's stand-in answer.
class AddListAttributeStep : public cmdInsertListAttribute {
public:
    AddListAttributeStep(Api* api, std::vector<std::string>* journal, const Var* answer)
        : cmdInsertListAttribute(api), journal_(journal), answer_(answer) {}
    std::string name() const override { return "addListAttribute"; }
    void execute() override {
        const std::string list = getArg("attribute").as<std::string>();
        journal_->push_back("addListAttribute attribute=" + list);
        args["attr"] = Var(list);
        cmdInsertListAttribute::execute();
        if (answer_->isValid())
            result = *answer_;
    }

private:
    std::vector<std::string>* journal_;
    const Var* answer_;
};

// The active composition "compNode#1" hosts pre-composition layers of the composition "origin", whose
// layer "layer" (a "number" double, a "point" double2 and a "shape" mesh) exposes attributes as overrides.
class PreCompOverrideCommandsTest : public orrery::test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        NodeDefinition* values = registry.definition("element")->createInherited("layerValues");
        values->addAttribute("number", "double");
        values->addAttribute("point", "double2");
        values->addAttribute("shape", "polyMesh");
        registry.registerDefinitions(values);
        app.commandRegistry()->registerCommand(
            "addListAttribute", [this](Api* api, const CommandRegistry::ArgumentMap& args) {
                auto command = std::make_unique<AddListAttributeStep>(api, &journal, &answer);
                command->setArgs(args);
                return static_cast<Command*>(command.release());
            });
        origin = addUnder("compNode", nullptr);
        layer = addUnder("layerValues", origin);
        log.clear();
    }

    NodeBase* addUnder(const std::string& type, NodeBase* parent) {
        NodeBase* node = add(type);
        if (parent)
            app.scene()->parentNode(node->getId(), parent->getId(), false, false);
        return node;
    }
    void connect(const std::string& from, const std::string& to) {
        ASSERT_FALSE(app.scene()->graph()->connectAttributes(AttributePath(from), AttributePath(to)).empty())
            << from << " -> " << to;
    }
    // A pre-composition layer under the parent showing the composition.
    NodeBase* reference(NodeBase* parent, NodeBase* shown) {
        NodeBase* node = addUnder("compositionReference", parent);
        connect(shown->getId() + ".id", node->getId() + ".composition");
        return node;
    }
    // Exposes the attribute in the composition's "overrides"; answers the entry's path.
    std::string declare(NodeBase* shown, NodeBase* node, const std::string& attribute) {
        const std::string entry =
            shown->getId() + ".overrides." + std::to_string(shown->insertIndexForAttribute("overrides", -1));
        connect(node->getId() + "." + attribute, entry);
        return entry;
    }
    // Gives the layer an entry fed from the composition's entry; answers the new entry's path.
    std::string serve(NodeBase* on, const std::string& entry) {
        const std::string row =
            on->getId() + ".overrides." + std::to_string(on->insertIndexForAttribute("overrides", -1));
        connect(entry, row + ".attribute");
        return row;
    }
    size_t rows(NodeBase* node) { return node->getNodeAttribute("overrides")->getChildren().size(); }
    Attribute* attribute(const std::string& path) {
        const AttributePath split(path);
        return app.getAttribute(split.nodeId, split.attrId);
    }
    std::string input(const std::string& path) {
        Attribute* found = attribute(path);
        Attribute* source = found ? found->inputAttr() : nullptr;
        return source ? source->getPath().toString() : "";
    }
    Var sync(const std::string& compId) { return run("syncPreCompOverrides", {Var("compId"), Var(compId)}); }
    CommandManager* manager() { return app.commandManager(); }

    NodeBase* origin = nullptr;
    NodeBase* layer = nullptr;
    // Invalid: the stand-in answers the new entry's index.
    Var answer;
};

TEST_F(PreCompOverrideCommandsTest, SyncAddsOnlyTheMissingEntriesStartingAtTheExposedValues) {
    layer->setAttr("number", Var(7.5));
    layer->setAttr("point", Var(num2<double>{3, 4}));
    const std::string number = declare(origin, layer, "number");
    const std::string point = declare(origin, layer, "point");
    const std::string shape = declare(origin, layer, "shape");
    NodeBase* pre = reference(comp, origin);
    const std::string id = pre->getId();
    serve(pre, number);

    sync(comp->getId());
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "addListAttribute attribute=" + id + ".overrides",
                           "connect " + point + " " + id + ".overrides.1.attribute",
                           "addListAttribute attribute=" + id + ".overrides",
                           "connect " + shape + " " + id + ".overrides.2.attribute",
                       }));
    ASSERT_EQ(rows(pre), 3u);
    EXPECT_EQ(input(id + ".overrides.1.attribute"), point);
    EXPECT_EQ(input(id + ".overrides.2.attribute"), shape);
    const auto expectStartingValues = [&] {
        // The first entry was there before and keeps its own value; a mesh has no value to start from.
        const struct {
            std::string slot;
            Var value;
        } cases[] = {
            {".overrides.0.doubleValue", Var(0.0)},
            {".overrides.1.double2Value", Var(num2<double>{3, 4})},
            {".overrides.1.doubleValue", Var(0.0)},
            {".overrides.2.doubleValue", Var(0.0)},
            {".overrides.2.double2Value", Var(num2<double>{0, 0})},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.slot);
            if (c.value.type() == typeid(double))
                EXPECT_EQ(pre->getAttr(c.slot.substr(1)).as<double>(), c.value.as<double>());
            else
                EXPECT_EQ(pre->getAttr(c.slot.substr(1)).as<num2<double>>(), c.value.as<num2<double>>());
        }
    };
    expectStartingValues();

    manager()->undo();
    EXPECT_EQ(rows(pre), 1u);
    EXPECT_TRUE(attribute(point)->port().getOutputs().empty());
    EXPECT_EQ(input(id + ".overrides.0.attribute"), number);
    manager()->redo();
    ASSERT_EQ(rows(pre), 3u);
    EXPECT_EQ(input(id + ".overrides.1.attribute"), point);
    expectStartingValues();

    // A second run finds nothing missing; it is still recorded, as an empty step.
    journal.clear();
    sync(comp->getId());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rows(pre), 3u);
    manager()->undo();
    EXPECT_EQ(rows(pre), 3u);
    manager()->undo();
    EXPECT_EQ(rows(pre), 1u);
    EXPECT_FALSE(manager()->canUndo());
}

TEST_F(PreCompOverrideCommandsTest, SyncVisitsLayersInOrderThroughGroupsButNotInsideReferences) {
    NodeBase* inner = addUnder("compNode", nullptr);
    const std::string innerEntry = declare(inner, addUnder("layerValues", inner), "number");
    const std::string entry = declare(origin, layer, "number");
    NodeBase* group = addUnder("group", comp);
    NodeBase* grouped = reference(group, origin);
    NodeBase* top = reference(comp, origin);
    NodeBase* nested = reference(origin, inner);
    NodeBase* unshown = addUnder("compositionReference", comp);

    // A layer parented later lies above the earlier ones.
    ASSERT_EQ(comp->hierarchy()->getChildNodes(), (std::vector<NodeBase*>{unshown, top, group}));
    sync(comp->getId());
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "addListAttribute attribute=" + top->getId() + ".overrides",
                           "connect " + entry + " " + top->getId() + ".overrides.0.attribute",
                           "addListAttribute attribute=" + grouped->getId() + ".overrides",
                           "connect " + entry + " " + grouped->getId() + ".overrides.0.attribute",
                       }));
    EXPECT_EQ(rows(nested), 0u);
    EXPECT_EQ(rows(unshown), 0u);

    // Synchronising the composition itself reaches its own layer.
    journal.clear();
    sync(origin->getId());
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "addListAttribute attribute=" + nested->getId() + ".overrides",
                           "connect " + innerEntry + " " + nested->getId() + ".overrides.0.attribute",
                       }));
}

TEST_F(PreCompOverrideCommandsTest, SyncConnectsNoEntryWhenTheAddedEntryHasNoIndex) {
    const std::string first = declare(origin, layer, "number");
    const std::string second = declare(origin, layer, "point");
    NodeBase* pre = reference(comp, origin);
    const std::string id = pre->getId();
    serve(pre, first);
    for (const Var& notAnIndex : {Var(true), Var(std::string("0")), Var(0.0)}) {
        SCOPED_TRACE(notAnIndex.type().name());
        journal.clear();
        answer = notAnIndex;
        sync(comp->getId());
        EXPECT_EQ(journal, (std::vector<std::string>{"addListAttribute attribute=" + id + ".overrides"}));
        EXPECT_EQ(input(id + ".overrides.0.attribute"), first);
        EXPECT_EQ(input(id + ".overrides.1.attribute"), "");
        EXPECT_TRUE(attribute(second)->port().getOutputs().empty());
        manager()->undo();
        EXPECT_EQ(rows(pre), 1u);
    }
}

TEST_F(PreCompOverrideCommandsTest, RemovalTakesBackTheOverrideFromEveryLayerThenFromTheComposition) {
    NodeBase* source = add("layerValues");
    NodeBase* listener = add("layerValues");
    const std::string exposed = layer->getId() + ".number";
    const std::string entry = declare(origin, layer, "number");
    NodeBase* first = reference(comp, origin);
    NodeBase* second = reference(comp, origin);
    const std::string firstRow = serve(first, entry);
    const std::string secondRow = serve(second, entry);
    // A value animated in one layer's entry loses its input too; the exposed attribute's own listener stays.
    connect(source->getId() + ".number", firstRow + ".doubleValue");
    connect(exposed, listener->getId() + ".number");

    run("removePreCompOverride", {Var("originAttrPath"), Var(exposed)});
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "disconnect " + entry + " " + firstRow + ".attribute",
                           "disconnect " + source->getId() + ".number " + firstRow + ".doubleValue",
                           "disconnect " + entry + " " + firstRow + ".attribute",
                           "disconnect " + entry + " " + secondRow + ".attribute",
                           "disconnect " + entry + " " + secondRow + ".attribute",
                           "disconnect " + exposed + " " + entry,
                       }));
    const struct {
        std::string target;
        std::string input;
    } connections[] = {
        {firstRow + ".attribute", entry},
        {firstRow + ".doubleValue", source->getId() + ".number"},
        {secondRow + ".attribute", entry},
        {entry, exposed},
    };
    const auto expectConnected = [&](bool connected) {
        for (const auto& c : connections) {
            SCOPED_TRACE(c.target);
            EXPECT_EQ(input(c.target), connected ? c.input : "");
        }
        EXPECT_EQ(input(listener->getId() + ".number"), exposed);
    };
    expectConnected(false);
    EXPECT_EQ(rows(first), 1u);
    EXPECT_EQ(rows(origin), 1u);
    manager()->undo();
    expectConnected(true);
    manager()->redo();
    expectConnected(false);
    manager()->undo();
    expectConnected(true);
}

TEST_F(PreCompOverrideCommandsTest, RunsThatFindNothingAreDiscardedWithTheirReason) {
    NodeBase* unshown = addUnder("compositionReference", comp);
    const struct {
        const char* command;
        std::vector<Var> args;
        spdlog::level::level_enum level;
        std::string line;
        bool recorded;
    } cases[] = {
        {"syncPreCompOverrides",
         {},
         spdlog::level::debug,
         "syncPreCompOverrides: Missing compId argument",
         false},
        {"syncPreCompOverrides",
         {Var("compId"), Var("nothing#9")},
         spdlog::level::err,
         "Failed to find Composition: nothing#9",
         false},
        {"removePreCompOverride",
         {},
         spdlog::level::debug,
         "removePreCompOverride: Missing originAttrPath argument",
         false},
        {"removePreCompOverride",
         {Var("originAttrPath"), Var("nothing#9.number")},
         spdlog::level::err,
         "Failed to find Attribute: nothing#9.number",
         false},
        // A layer showing no composition and an attribute exposed nowhere leave nothing to do.
        {"syncPreCompOverrides", {Var("compId"), Var(comp->getId())}, spdlog::level::off, "", true},
        {"removePreCompOverride",
         {Var("originAttrPath"), Var(layer->getId() + ".number")},
         spdlog::level::off,
         "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + std::string(" ") + c.line);
        log.clear();
        run(c.command, c.args);
        if (c.line.empty())
            EXPECT_TRUE(log.lines().empty());
        else
            EXPECT_TRUE(log.contains(c.level, c.line));
        EXPECT_EQ(manager()->canUndo(), c.recorded);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(rows(unshown), 0u);
        manager()->reset();
    }
}

} // namespace
