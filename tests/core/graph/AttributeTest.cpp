#include "core/values/Num.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AttributeTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* definition = define("item", {{"position", "double2"},
                                                     {"value", "double"},
                                                     {"points", "list"},
                                                     {"size", "double2"},
                                                     {"count", "int"}});
        definition->getAttribute("position")->setDefaultValue("[3, 4]");
        definition->getAttribute("points")->addListChild("double");
        definition->getAttribute("size")->setCanLockAspectRatio(true);
        definition->getAttribute("count")->addTriggers({"value"});
        node = create("item");
    }

    Attribute* attribute(const std::string& path) { return node->getNodeAttribute(path); }

    std::unique_ptr<NodeBase> node;
};

TEST_F(AttributeTest, ComponentsFollowTheirParentBothWays) {
    Attribute* position = attribute("position");
    ASSERT_EQ(position->getChildren().size(), 2u);
    EXPECT_EQ(position->getChild(size_t(0))->getId(), "position.x");
    EXPECT_EQ(position->getChild(size_t(1))->getPartialId(), "y");
    EXPECT_EQ(position->getChild(size_t(1))->getIndex(), 1);
    EXPECT_EQ(position->getIndex(), -1);
    EXPECT_EQ(position->internalValue().as<num2<double>>(), (num2<double>{3, 4}));
    EXPECT_EQ(attribute("position.x")->internalValue().as<double>(), 3.0);

    attribute("position.x")->setValue(Var(9.0));
    EXPECT_EQ(position->getValue().as<num2<double>>(), (num2<double>{9, 4}));
    position->setValue(Var(num2<double>{1, 2}));
    EXPECT_EQ(attribute("position.x")->getValue().as<double>(), 1.0);
    EXPECT_EQ(attribute("position.y")->getValue().as<double>(), 2.0);
    position->setValue(Var(num2<int>{5, 6}));
    EXPECT_EQ(position->getValue().as<num2<double>>(), (num2<double>{5, 6}));
    position->setValue(Var(std::string("no")));
    EXPECT_EQ(position->getValue().as<num2<double>>(), (num2<double>{5, 6}));
    EXPECT_EQ(attribute("position.y")->topmost(), position);
    EXPECT_EQ(attribute("position.y")->getPath().toString(), "." + std::string("position.y"));
}

TEST_F(AttributeTest, ChildLookupByFullId) {
    Attribute* points = attribute("points");
    points->insertListIndex(2);
    struct Case {
        std::string name;
        std::string found;
    };
    const Case cases[] = {{"points", "points"}, {"points.1", "points.1"},
                          {"points.", ""},      {"points.12", ""},
                          {"point", ""},        {"points.99999999999999999999999", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Attribute* child = points->getChild(c.name);
        EXPECT_EQ(child ? child->getId() : std::string(), c.found);
    }
    EXPECT_EQ(attribute("position")->getChild("position.x"), attribute("position.x"));
    EXPECT_EQ(attribute("position")->getChild("position.q"), nullptr);
}

TEST_F(AttributeTest, ResetTakesTheDefinitionsDefault) {
    Attribute* position = attribute("position");
    position->setValue(Var(num2<double>{0, 0}));
    attribute("position.x")->resetValue(true);
    EXPECT_EQ(position->getValue().as<num2<double>>(), (num2<double>{3, 0}));
    position->resetValue(true);
    EXPECT_EQ(position->getValue().as<num2<double>>(), (num2<double>{3, 4}));
}

TEST_F(AttributeTest, ValueConstraintsRunOnCommit) {
    Attribute* position = attribute("position");
    position->setValueConstraint([](Var& value) {
        auto* v = value.as_ptr<num2<double>>();
        v->x = std::min(v->x, 10.0);
    });
    attribute("position.x")->setValue(Var(50.0));
    EXPECT_EQ(attribute("position.x")->getValue().as<double>(), 10.0);
    EXPECT_EQ(position->getValue().as<num2<double>>().x, 10.0);
}

TEST_F(AttributeTest, OutputFunctionsBelongToTopLevelAttributes) {
    attribute("position.x")->setOutputFunction([](Var&, InputManager&) {});
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Cannot set output function to a non-root attribute .position.x."));
    EXPECT_FALSE(attribute("position.x")->isOutput());
    attribute("position")->setOutputFunction([](Var&, InputManager&) {});
    for (const char* id : {"position", "position.x", "position.y"})
        EXPECT_TRUE(attribute(id)->isOutput()) << id;
}

TEST_F(AttributeTest, Flags) {
    Attribute* value = attribute("value");
    value->setAutoPull();
    EXPECT_FALSE(value->autoPull());
    attribute("count")->setAutoPull();
    EXPECT_TRUE(attribute("count")->autoPull());
    EXPECT_FALSE(attribute("position")->canHaveAspectRatio());
    EXPECT_TRUE(attribute("size")->canHaveAspectRatio());
    EXPECT_FALSE(attribute("size")->hasAspectRatio());
    attribute("size")->setFixedAspectRatio(1.5);
    EXPECT_TRUE(attribute("size")->hasAspectRatio());
    value->setExpression("*2");
    EXPECT_TRUE(value->usesExpression());
    value->setExpressionEnabled(false);
    EXPECT_FALSE(value->usesExpression());
    EXPECT_EQ(value->getExpression(), "*2");
}

TEST_F(AttributeTest, AliasLinks) {
    const std::unique_ptr<NodeBase> origin = create("item");
    Attribute* value = attribute("value");
    Attribute* target = origin->getNodeAttribute("value");
    value->setAlias(origin->getNodeAttribute("position"));
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "Cannot alias mismatching attributes value and position."));
    EXPECT_EQ(value->getAlias(), nullptr);
    value->setAlias(target);
    value->setAlias(origin->getNodeAttribute("position"));
    EXPECT_EQ(value->getAlias(), target);

    attribute("position")->setAlias(origin->getNodeAttribute("position"));
    EXPECT_EQ(attribute("position.y")->getAlias(), origin->getNodeAttribute("position.y"));
    attribute("position.y")->setAliasActive(true);
    EXPECT_EQ(attribute("position")->getAliasState(), AttributeAliasState::Active);
    EXPECT_TRUE(attribute("position.x")->isAliasActive());

    node->getIdAttribute()->setAliasActive(false);
    EXPECT_EQ(node->getIdAttribute()->getAliasState(), AttributeAliasState::AlwaysActive);
}

TEST_F(AttributeTest, DestroyedAttributesLeaveNoLinks) {
    auto other = create("item");
    Attribute* source = other->getNodeAttribute("value");
    Attribute* target = attribute("value");
    source->port().addOutput(target);
    attribute("position")->setAlias(other->getNodeAttribute("position"));
    other.reset();
    EXPECT_EQ(target->inputAttr(), nullptr);
    EXPECT_TRUE(target->port().getInternalInputs().empty());
    EXPECT_EQ(attribute("position")->getAlias(), nullptr);
    EXPECT_TRUE(node->getInConnectedAttributes().empty());
}

} // namespace
