#include "core/values/Color.h"
#include "core/values/Num.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AttributeRecordsTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* definition = define("item", {{"value", "double"},
                                                     {"position", "double2"},
                                                     {"points", "list"},
                                                     {"style", "compound"},
                                                     {"extra", "dynamic"},
                                                     {"hidden", "double"}});
        definition->getAttribute("value")->setDefaultValue("1.5");
        definition->getAttribute("position")->setDefaultValue("[1, 2]");
        definition->getAttribute("points")->addListChild("double2");
        AttributeDefinition* style = definition->getAttribute("style");
        style->addChild(new AttributeDefinition("width", "double"));
        style->addChild(new AttributeDefinition("color", "color"));
        style->getChild("width")->setDefaultValue("3");
        definition->getAttribute("hidden")->setIsStorable(false);
        node = create("item");
    }

    Attribute* attribute(const std::string& path) { return node->getNodeAttribute(path); }

    std::unique_ptr<NodeBase> node;
};

TEST_F(AttributeRecordsTest, DefaultValuesSerialiseWithoutValueButWithFlags) {
    Attribute* value = attribute("value");
    value->setLocked(true);
    value->setFixedAspectRatio(2.0);
    value->setIgnoreCompConnect(true);
    const AttributeData data = value->serialize(false);
    EXPECT_FALSE(data.value.isValid());
    EXPECT_TRUE(data.locked);
    EXPECT_EQ(data.aspectRatio, 2.0);
    EXPECT_TRUE(data.compConnectIgnored);

    value->setValue(Var(4.0));
    const AttributeData changed = value->serialize(false);
    EXPECT_EQ(changed.value.as<double>(), 4.0);
    value->setValue(Var(5.0));
    EXPECT_EQ(changed.value.as<double>(), 4.0);
}

TEST_F(AttributeRecordsTest, ComponentsAreJudgedThroughTheirParent) {
    EXPECT_TRUE(attribute("position.x")->isDefaultValue());
    attribute("position.y")->setValue(Var(9.0));
    EXPECT_FALSE(attribute("position.x")->isDefaultValue());
    EXPECT_TRUE(attribute("hidden")->isDefaultValue());
    attribute("hidden")->setValue(Var(3.0));
    EXPECT_TRUE(attribute("hidden")->isDefaultValue());
}

TEST_F(AttributeRecordsTest, ComponentExpressionsAreKeptByPartialId) {
    attribute("position.y")->setExpression("+1");
    const AttributeData data = attribute("position")->serialize(false);
    ASSERT_EQ(data.childExprs.count("y"), 1u);
    EXPECT_EQ(data.childExprs.at("y").first, "+1");
    EXPECT_TRUE(data.childExprs.at("y").second);
    EXPECT_EQ(data.value.as<num2<double>>(), (num2<double>{1, 2}));

    const std::unique_ptr<NodeBase> copy = create("item");
    copy->getNodeAttribute("position")->deserialize(data);
    EXPECT_EQ(copy->getNodeAttribute("position.y")->getExpression(), "+1");
}

TEST_F(AttributeRecordsTest, ListItemsAtTheirDefaultStoreNoValueButDynamicOnesDo) {
    attribute("points")->insertListIndex(1);
    attribute("points.1")->setValue(Var(num2<double>{5, 6}));
    const AttributeData points = attribute("points")->serialize(false);
    ASSERT_EQ(points.list.size(), 2u);
    EXPECT_FALSE(points.list[0].value.isValid());
    EXPECT_EQ(points.list[1].value.as<num2<double>>(), (num2<double>{5, 6}));

    attribute("extra")->insertDynamicAttribute(0, "int");
    const AttributeData extra = attribute("extra")->serialize(false);
    ASSERT_EQ(extra.list.size(), 1u);
    EXPECT_EQ(extra.list[0].value.type(), typeid(int));
    EXPECT_EQ(extra.list[0].instanceName, "n0");
}

TEST_F(AttributeRecordsTest, LoadingRebuildsDynamicChildrenFromTheStoredTypes) {
    attribute("extra")->insertDynamicAttribute(0, "double");
    AttributeData data;
    for (const Var& value : {Var(std::string("a")), Var(2), Var(num2<double>{1, 1})}) {
        AttributeData item;
        item.value = value;
        data.list.push_back(item);
    }
    data.list[2].instanceName = "third";
    attribute("extra")->deserialize(data);
    const auto& children = attribute("extra")->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->getType(), "string");
    EXPECT_EQ(children[1]->getType(), "int");
    EXPECT_EQ(children[2]->getType(), "double2");
    EXPECT_EQ(children[1]->getId(), "extra.1");
    EXPECT_EQ(children[1]->getValue().as<int>(), 2);
    EXPECT_EQ(children[2]->getInstanceName(), "third");
    EXPECT_EQ(children[0]->getInstanceName(), "n0");
}

TEST_F(AttributeRecordsTest, CompoundChildrenMissingFromARecordAreReset) {
    attribute("style.width")->setValue(Var(9.0));
    attribute("style.color")->setValue(Var(Color(0xFF112233u)));
    AttributeData data;
    AttributeData color;
    color.value = Var(Color(0xFF445566u));
    data.compound["color"] = color;
    data.compound["missing"] = color;
    attribute("style")->deserialize(data);
    EXPECT_EQ(attribute("style.width")->getValue().as<double>(), 3.0);
    EXPECT_EQ(attribute("style.color")->getValue().as<Color>(), Color(0xFF445566u));

    const AttributeData saved = attribute("style")->serialize(false);
    EXPECT_EQ(saved.compound.count("width"), 1u);
    EXPECT_FALSE(saved.compound.at("width").value.isValid());
    EXPECT_TRUE(saved.compound.at("color").value.isValid());
}

TEST_F(AttributeRecordsTest, EmptyRecordExpressionsLeaveTheExpression) {
    Attribute* value = attribute("value");
    value->setExpression("*2");
    value->deserialize(AttributeData());
    EXPECT_EQ(value->getExpression(), "*2");
    value->resetValue(true);
    EXPECT_EQ(value->getExpression(), "*2");
    EXPECT_EQ(value->getValue().as<double>(), 1.5);
}

TEST_F(AttributeRecordsTest, ResetKeepsInstanceNamesAndAliasActivity) {
    attribute("extra")->insertDynamicAttribute(0, "double");
    Attribute* child = attribute("extra.0");
    child->setInstanceName("speed");
    attribute("value")->setAliasActive(true);
    AttributeData data;
    data.isAliasActive = false;
    attribute("value")->resetValue(false);
    EXPECT_EQ(attribute("value")->getAliasState(), AttributeAliasState::Active);
    attribute("extra")->resetValue(false);
    EXPECT_EQ(attribute("extra.0")->getInstanceName(), "speed");
    attribute("value")->deserialize(data);
    EXPECT_EQ(attribute("value")->getAliasState(), AttributeAliasState::Inactive);
}

TEST_F(AttributeRecordsTest, AListStoredAsOneValueReplacesTheChildren) {
    attribute("points")->insertListIndex(3);
    AttributeData data;
    data.value = Var(std::vector<num2<double>>{{1, 2}, {3, 4}});
    attribute("points")->deserialize(data);
    const auto& children = attribute("points")->getChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1]->getId(), "points.1");
    EXPECT_EQ(children[1]->getIndex(), 1);
    EXPECT_EQ(children[1]->getValue().as<num2<double>>(), (num2<double>{3, 4}));
    EXPECT_EQ(attribute("points.1.y")->getValue().as<double>(), 4.0);
}

} // namespace
