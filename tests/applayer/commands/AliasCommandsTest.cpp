#include "core/graph/Attribute.h"
#include "core/graph/CommandManager.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeQueries.h"
#include "core/scene/Scene.h"
#include "core/values/VarBool.h"
#include "core/values/VarString.h"
#include "tests/applayer/commands/CommandTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class AliasCommandsTest : public orrery::test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        registerJournalCommand("addVisibilityArea");
        owner = add("item");
    }

    void connect(NodeBase* source, NodeBase* target, const std::string& attribute) {
        ASSERT_FALSE(app.scene()
                         ->graph()
                         ->connectAttributes({source->getId(), "id"}, {target->getId(), attribute})
                         .empty());
    }
    // A hidden folder named "subUINodes" under the node.
    NodeBase* subUIFolder(NodeBase* node) {
        NodeBase* folder = app.scene()->createNode("hiddenFolder", "");
        app.scene()->setNodeName(folder->getId(), "subUINodes");
        app.scene()->parentNode(folder->getId(), node->getId(), false, false);
        return folder;
    }
    bool has(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    int lines(const std::string& start) const {
        return static_cast<int>(std::count_if(journal.begin(), journal.end(), [&](const std::string& line) {
            return line.rfind(start, 0) == 0;
        }));
    }
    int nodes() { return app.scene()->graph()->nodeCount(); }
    CommandManager* manager() { return app.commandManager(); }

    NodeBase* owner = nullptr;
};

TEST_F(AliasCommandsTest, NothingIsAliasedForAMissingNode) {
    for (const char* command : {"aliasOnly", "alias"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(run(command, {Var("nodeId"), Var("nothing#1")}).isValid());
        EXPECT_FALSE(manager()->canUndo());
    }
}

TEST_F(AliasCommandsTest, AnAliasTakesAliasesOfItsSubUINodesIntoAFolderOfItsOwn) {
    NodeBase* folder = subUIFolder(owner);
    NodeBase* material = add("item");
    NodeBase* stroke = add("item");
    for (NodeBase* node : {material, stroke})
        app.scene()->parentNode(node->getId(), folder->getId(), false, false);
    connect(material, owner, "material");
    connect(stroke, owner, "stroke");
    const int before = nodes();

    const std::string aliasId = run("alias", {Var("nodeId"), Var(owner->getId())}).as<std::string>();
    NodeBase* alias = app.getNode(aliasId);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->getAliasOrigin(), owner);
    EXPECT_EQ(lines("create type=hiddenFolder"), 1);
    EXPECT_EQ(lines("rename "), 1);
    EXPECT_EQ(lines("parent "), 3);
    for (const char* attribute : {"material", "stroke"}) {
        SCOPED_TRACE(attribute);
        Attribute* fed = alias->getNodeAttribute(attribute);
        EXPECT_TRUE(fed->isAliasActive());
        NodeBase* copy = fed->inputNode();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, material);
        EXPECT_NE(copy, stroke);
        EXPECT_TRUE(copy->getAliasOrigin() == material || copy->getAliasOrigin() == stroke);
        NodeBase* copyFolder = getNodeParent(copy);
        ASSERT_NE(copyFolder, nullptr);
        EXPECT_EQ(getNodeParent(copyFolder), alias);
        EXPECT_EQ(orrery::getNiceName(copyFolder), "subUINodes");
    }
    manager()->undo();
    EXPECT_EQ(nodes(), before);
    EXPECT_EQ(app.getNode(aliasId), nullptr);
}

TEST_F(AliasCommandsTest, ASubUINodeOutsideAFolderIsAliasedAndConnectedWhereItLies) {
    NodeBase* material = add("item");
    connect(material, owner, "material");
    const std::string aliasId = run("alias", {Var("nodeId"), Var(owner->getId())}).as<std::string>();
    NodeBase* copy = app.getNode(aliasId)->getNodeAttribute("material")->inputNode();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getAliasOrigin(), material);
    EXPECT_EQ(lines("parent "), 0);
    EXPECT_EQ(lines("create "), 0);
}

TEST_F(AliasCommandsTest, UndoAndRedoOfAnAliasMoveTheSameNodeOutAndBack) {
    NodeBase* group = add("item");
    app.scene()->parentNode(owner->getId(), group->getId(), false, false);
    const std::string aliasId = run("aliasOnly", {Var("nodeId"), Var(owner->getId())}).as<std::string>();
    NodeBase* alias = app.getNode(aliasId);
    manager()->undo();
    EXPECT_EQ(app.getNode(aliasId), nullptr);
    manager()->redo();
    EXPECT_EQ(app.getNode(aliasId), alias);
    EXPECT_EQ(alias->getAliasOrigin(), owner);
    EXPECT_EQ(getNodeParent(alias), group);
}

TEST_F(AliasCommandsTest, UndoAndRedoOfAnAliasThatIsGoneChangeNothing) {
    const std::string aliasId = run("aliasOnly", {Var("nodeId"), Var(owner->getId())}).as<std::string>();
    std::unique_ptr<NodeBase> removed = app.scene()->takeNode(aliasId);
    const int before = nodes();
    log.clear();
    manager()->undo();
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "aliasOnly: the alias " + aliasId + " is no longer in the scene"));
    manager()->redo();
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "aliasOnly: the alias " + aliasId + " cannot be restored"));
    EXPECT_EQ(nodes(), before);
    EXPECT_EQ(removed->getAliasOrigin(), owner);
}

TEST_F(AliasCommandsTest, AliasLinksAreMadeAndUndone) {
    NodeBase* other = add("item");
    run("unsetAlias", {Var("nodeId"), Var(other->getId())});
    EXPECT_FALSE(manager()->canUndo());

    run("setAlias", {Var("from"), Var(owner->getId()), Var("to"), Var(other->getId())});
    EXPECT_EQ(other->getAliasOrigin(), owner);
    run("unsetAlias", {Var("nodeId"), Var(other->getId())});
    EXPECT_EQ(other->getAliasOrigin(), nullptr);
    manager()->undo();
    EXPECT_EQ(other->getAliasOrigin(), owner);
    manager()->undo();
    EXPECT_EQ(other->getAliasOrigin(), nullptr);
}

TEST_F(AliasCommandsTest, AliasAttributesSwitchUnlessAlwaysActive) {
    NodeBase* alias = app.getNode(run("aliasOnly", {Var("nodeId"), Var(owner->getId())}).as<std::string>());
    manager()->reset();
    Attribute* id = alias->getNodeAttribute("id");
    ASSERT_EQ(id->getAliasState(), AttributeAliasState::AlwaysActive);
    run("setAttrActive",
        {Var("nodeId"), Var(alias->getId()), Var("attrId"), Var("id"), Var("active"), Var(false)});
    EXPECT_FALSE(manager()->canUndo());

    Attribute* a = alias->getNodeAttribute("a");
    ASSERT_EQ(a->getAliasState(), AttributeAliasState::Inactive);
    run("setAttrActive",
        {Var("nodeId"), Var(alias->getId()), Var("attrId"), Var("a"), Var("active"), Var(true)});
    EXPECT_EQ(a->getAliasState(), AttributeAliasState::Active);
    manager()->undo();
    EXPECT_EQ(a->getAliasState(), AttributeAliasState::Inactive);
}

TEST_F(AliasCommandsTest, SubUIFoldersAreMadeOnceAndFound) {
    const Var first = run("createSubUI", {Var("node"), Var(owner->getId()), Var("folderOnly"), Var(true)});
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "create type=hiddenFolder",
                           "parent node=" + first.as<std::string>() + " parent=" + owner->getId(),
                           "rename this=" + first.as<std::string>() + " to=subUINodes"}));
    journal.clear();
    EXPECT_EQ(run("createSubUI", {Var("node"), Var(owner->getId()), Var("folderOnly"), Var(true)})
                  .as<std::string>(),
              first.as<std::string>());
    EXPECT_TRUE(journal.empty());
}

TEST_F(AliasCommandsTest, SubUINodesAreMadeFiledAndConnected) {
    const std::string path = owner->getId() + ".material";
    const std::vector<Var> findOrMake{Var("path"), Var(path),          Var("type"),
                                      Var("item"), Var("checkExists"), Var(true)};
    const std::string made = run("createSubUI", findOrMake).as<std::string>();
    ASSERT_FALSE(made.empty());
    EXPECT_FALSE(app.getNode(made)->getAttr("showInProjectWindow").as<bool>());
    EXPECT_EQ(orrery::getNiceName(getNodeParent(app.getNode(made))), "subUINodes");
    EXPECT_TRUE(has("connect " + made + ".id " + path));
    journal.clear();
    EXPECT_EQ(run("createSubUI", findOrMake).as<std::string>(), made);
    EXPECT_EQ(lines("createWithSetup"), 0);
    EXPECT_TRUE(has("connect " + made + ".id " + path));

    journal.clear();
    const std::string unconnected = run("createSubUI", {Var("path"), Var(owner->getId() + ".stroke"),
                                                        Var("type"), Var("item"), Var("connect"), Var(false)})
                                        .as<std::string>();
    EXPECT_FALSE(unconnected.empty());
    EXPECT_EQ(lines("connect"), 0);
}

TEST_F(AliasCommandsTest, SubUIRunsThatCannotStartSayWhy) {
    const struct {
        std::vector<Var> args;
        spdlog::level::level_enum level;
        std::string text;
        bool recorded;
    } cases[] = {
        {{Var("path"), Var("item#1.material")},
         spdlog::level::err,
         "createSubUI: Missing arguements.",
         false},
        {{Var("path"), Var("nothing#1.material"), Var("type"), Var("item")},
         spdlog::level::err,
         "createSubUI: Node not found: nothing#1",
         false},
        {{Var("node"), Var("item#1"), Var("folderOnly"), Var(false)},
         spdlog::level::debug,
         "Failed to create Generator/Hidden Utility: ",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        const Var result = run("createSubUI", c.args);
        EXPECT_TRUE(log.contains(c.level, c.text));
        EXPECT_EQ(manager()->canUndo(), c.recorded);
        if (c.recorded) {
            EXPECT_EQ(result.as<std::string>(), "");
        }
    }
}

} // namespace
