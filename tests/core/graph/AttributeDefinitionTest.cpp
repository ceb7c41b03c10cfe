#include "core/graph/AttributeDefinition.h"
#include "core/values/Num.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using AttributeDefinitionLog = orrery::test::LogCaptureTest;

std::vector<std::string> childIds(const AttributeDefinition& definition) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < definition.childCount(); ++i)
        ids.push_back(definition.getChild(i)->getId());
    return ids;
}

TEST(AttributeDefinition, TypeWordDecidesKindDefaultAndAutomaticChildren) {
    struct Case {
        std::string type;
        bool hasValue;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {"double2", true, {"x", "y"}}, {"int3", true, {"x", "y", "z"}}, {"color", true, {"r", "g", "b", "a"}},
        {"double", true, {}},          {"doubleVector", true, {}},      {"noSuchType", true, {}},
        {"list", false, {}},           {"compound", false, {}},         {"dynamic", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const AttributeDefinition definition("a", c.type);
        EXPECT_EQ(definition.hasValue(), c.hasValue);
        EXPECT_EQ(childIds(definition), c.children);
    }
    EXPECT_FALSE(AttributeDefinition("a", "noSuchType").defaultValue.value.isValid());
    EXPECT_FALSE(AttributeDefinition("a", "list").defaultValue.value.isValid());
    const AttributeDefinition position("position", "double2");
    EXPECT_EQ(position.getChild("x")->getType(), "double");
    EXPECT_EQ(position.getChild("y")->getFullId(), "position.y");
    EXPECT_EQ(position.getFullId(), "position");
}

TEST(AttributeDefinition, ListAnswersEveryChildLookupWithItsElement) {
    AttributeDefinition list("points", "list");
    EXPECT_EQ(list.getChild("anything"), nullptr);
    EXPECT_EQ(list.getListChild(), nullptr);
    AttributeDefinition* element = list.addListChild("int");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getId(), "*");
    EXPECT_EQ(element->getType(), "int");
    EXPECT_EQ(list.getChild("7"), element);
    EXPECT_EQ(list.getChild(size_t(42)), element);
    EXPECT_EQ(list.listChildType(), "int");
}

TEST_F(AttributeDefinitionLog, RefusesEmptyAndRepeatedChildIds) {
    AttributeDefinition list("points", "list");
    AttributeDefinition* first = list.addListChild("int");
    EXPECT_EQ(list.addListChild("double"), first);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "AttributeDefinition already exists for child."));
    EXPECT_EQ(list.childCount(), 1u);

    AttributeDefinition compound("style", "compound");
    compound.addChild(new AttributeDefinition("", "double"));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "AttributeDefinition cannot have an empty id."));
    EXPECT_EQ(compound.childCount(), 0u);
}

TEST(AttributeDefinition, FirstChildWithValueAndCompoundTypes) {
    AttributeDefinition list("items", "list");
    AttributeDefinition* element = list.addListChild("compound");
    element->addChild(new AttributeDefinition("amount", "double"));
    EXPECT_EQ(list.firstChildWithValue()->getId(), "amount");
    EXPECT_EQ(list.listCompoundFirstType(), "double");
    const AttributeDefinition plain("v", "double");
    EXPECT_EQ(plain.firstChildWithValue(), &plain);
    AttributeDefinition empty("e", "compound");
    EXPECT_EQ(empty.firstChildWithValue(), &empty);
}

TEST(AttributeDefinition, DefaultFromTextUpdatesParentsAndChildren) {
    AttributeDefinition number("n", "double");
    number.setDefaultValue("not json");
    EXPECT_EQ(number.defaultValue.value.as<double>(), 0.0);
    number.setDefaultValue("2.5");
    EXPECT_EQ(number.defaultValue.value.as<double>(), 2.5);
    number.setDefaultValue("\"text\"");
    EXPECT_EQ(number.defaultValue.value.as<double>(), 2.5);

    AttributeDefinition position("position", "double2");
    position.setDefaultValue("[1, 2]");
    EXPECT_EQ(position.getChild("x")->defaultValue.value.as<double>(), 1.0);
    EXPECT_EQ(position.getChild("y")->defaultValue.value.as<double>(), 2.0);
    position.getChild("y")->setDefaultValue("5");
    EXPECT_EQ(position.defaultValue.value.as<num2<double>>(), (num2<double>{1.0, 5.0}));
    position.setDefaultValue(R"({"x": 3, "y": 4})");
    EXPECT_EQ(position.getChild("x")->defaultValue.value.as<double>(), 3.0);
}

TEST(AttributeDefinition, DefaultIsPrivateToTheDefinition) {
    AttributeDefinition source("n", "double");
    source.setDefaultValue("1");
    const Var shared = source.defaultValue.value;
    source.setDefaultValue("2");
    EXPECT_EQ(shared.as<double>(), 1.0);
}

TEST(AttributeDefinition, DerivedPredicates) {
    const AttributeDefinition position("position", "double2");
    EXPECT_FALSE(position.isKeyable());
    EXPECT_TRUE(position.getChild("x")->isKeyable());
    EXPECT_FALSE(AttributeDefinition("s", "string").isKeyable());
    AttributeDefinition meta("m", "double");
    meta.setIsMeta(true);
    meta.setAliasState(AttributeAliasState::Inactive);
    EXPECT_FALSE(meta.isKeyable());
    EXPECT_FALSE(meta.isConnectable());
    EXPECT_FALSE(meta.isLockable());
    EXPECT_TRUE(meta.isConnectableFromMeta());
    EXPECT_EQ(meta.getAliasState(), AttributeAliasState::AlwaysActive);

    AttributeDefinition triggered("t", "double");
    EXPECT_FALSE(triggered.isReadOnly());
    triggered.addTriggers({"in"});
    EXPECT_TRUE(triggered.isReadOnly());
    EXPECT_FALSE(AttributeDefinition("l", "list").isListAutoDelete());
    AttributeDefinition autoDelete("l", "list");
    autoDelete.vectorAutoDelete = true;
    EXPECT_TRUE(autoDelete.isListAutoDelete());
    AttributeDefinition onlyKeyable("k", "double");
    onlyKeyable.setOnlyKeyable(true);
    EXPECT_TRUE(onlyKeyable.isOnlyKeyable());
    onlyKeyable.setKeyable(false);
    EXPECT_FALSE(onlyKeyable.isOnlyKeyable());
}

TEST(AttributeDefinition, Storability) {
    EXPECT_FALSE(AttributeDefinition("id", "nodeId").isStorable());
    EXPECT_TRUE(AttributeDefinition("v", "double").isStorable());

    AttributeDefinition position("position", "double2");
    position.setIsStorable(false);
    EXPECT_FALSE(position.getChild("x")->isStorable());

    AttributeDefinition compound("c", "compound");
    EXPECT_FALSE(compound.isStorable());
    auto* child = new AttributeDefinition("a", "double");
    child->setIsStorable(false);
    compound.addChild(child);
    EXPECT_FALSE(compound.isStorable());
    compound.addChild(new AttributeDefinition("b", "double"));
    EXPECT_TRUE(compound.isStorable());

    AttributeDefinition list("l", "list");
    list.addListChild("nodeId");
    EXPECT_FALSE(list.isStorable());
    EXPECT_FALSE(AttributeDefinition("d", "dynamic").isStorable());
}

TEST(AttributeDefinition, NumberedChildrenFollowTheirPositions) {
    AttributeDefinition dynamic("values", "dynamic");
    for (size_t i = 0; i < 3; ++i)
        dynamic.insertChild(i, new AttributeDefinition(std::to_string(i), i == 1 ? "int" : "double"));
    auto* inserted = new AttributeDefinition("1", "color");
    dynamic.insertChild(1, inserted);
    EXPECT_EQ(childIds(dynamic), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(dynamic.getChild("1"), inserted);
    EXPECT_EQ(dynamic.getChild("2")->getType(), "int");
    EXPECT_EQ(inserted->getParent(), &dynamic);
    dynamic.eraseChild(0);
    EXPECT_EQ(childIds(dynamic), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(dynamic.getChild("0"), inserted);
    EXPECT_EQ(dynamic.getChild("3"), nullptr);
}

TEST(AttributeDefinition, CloneCopiesSettingsAndChildren) {
    AttributeDefinition source("position", "double2");
    source.setHardMax(10);
    source.setDefaultValue("[1, 2]");
    source.supportedInputTypes.insert("double2");
    source.getChild("x")->setHardMin(-1);
    const std::unique_ptr<AttributeDefinition> copy(source.clone());
    EXPECT_EQ(copy->getType(), "double2");
    EXPECT_EQ(copy->hardMax(), 10.0);
    EXPECT_EQ(copy->supportedInputTypes, source.supportedInputTypes);
    EXPECT_EQ(copy->defaultValue.value.as<num2<double>>(), (num2<double>{1, 2}));
    ASSERT_EQ(childIds(*copy), (std::vector<std::string>{"x", "y"}));
    EXPECT_NE(copy->getChild("x"), source.getChild("x"));
    EXPECT_EQ(copy->getChild("x")->hardMin(), -1.0);
    EXPECT_EQ(copy->getChild("x")->getParent(), copy.get());
}

} // namespace
