#include "core/scene/s11n/Node.h"

#include "core/values/NodeId.h"
#include "core/values/VarHandler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using nlohmann::json;

s11n::Attribute withValue(Var value) {
    s11n::Attribute record;
    record.value = std::move(value);
    return record;
}

TEST(NodeRecord, WritesOnlyWhatIsSet) {
    s11n::Node node;
    node.nodeId = "shape#1";
    node.nodeType = "shape";
    EXPECT_EQ(node.encode(), json({{"nodeId", "shape#1"}, {"nodeType", "shape"}}));

    node.attributes["quiet"] = s11n::Attribute();
    node.hierarchyOffset = -0.0;
    node.alias = "";
    EXPECT_EQ(node.encode(), json::parse(R"({"nodeId": "shape#1", "nodeType": "shape", "alias": "",
        "attributes": {}})"));

    node.attributes["radius"] = withValue(Var(4.0));
    node.contextFilter = {2};
    node.hierarchyOffset = 1.5;
    EXPECT_EQ(node.encode(), json::parse(R"({"nodeId": "shape#1", "nodeType": "shape", "alias": "",
        "attributes": {"radius": {"value": 4.0, "varType": "double"}}, "contextFilter": [2],
        "hierarchyOffset": 1.5})"));
}

TEST(NodeRecord, ReadsOnlyTheExpectedKinds) {
    struct Case {
        const char* text;
        std::optional<std::string> alias;
        std::unordered_set<int32_t> contextFilter;
        double hierarchyOffset;
        size_t attributes;
    };
    const Case cases[] = {
        {R"({"alias": ""})", "", {}, 0.0, 0},
        {R"({"alias": null})", std::nullopt, {}, 0.0, 0},
        {R"({"contextFilter": [1, 2.0, "3", 4294967297]})", std::nullopt, {1}, 0.0, 0},
        {R"({"contextFilter": 1, "hierarchyOffset": 3})", std::nullopt, {}, 3.0, 0},
        {R"({"hierarchyOffset": "3", "attributes": {"a": 1, "b": {}}})", std::nullopt, {}, 0.0, 2},
        {R"({"attributes": [{"value": 1}]})", std::nullopt, {}, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const s11n::Node node = s11n::Node::decode(json::parse(c.text));
        EXPECT_EQ(node.alias, c.alias);
        EXPECT_EQ(node.contextFilter, c.contextFilter);
        EXPECT_EQ(node.hierarchyOffset, c.hierarchyOffset);
        EXPECT_EQ(node.attributes.size(), c.attributes);
    }
}

TEST(AttributeRecord, ValueOrChildrenNeverBoth) {
    s11n::Attribute record = withValue(Var(2.0));
    record.list.push_back(withValue(Var(1)));
    EXPECT_EQ(record.encode(), json({{"value", 2.0}, {"varType", "double"}}));

    const s11n::Attribute read = s11n::Attribute::decode(
        json::parse(R"({"varType": "double", "value": 3.0, "list": [{}], "compound": {"a": {}}})"));
    EXPECT_EQ(read.value.as<double>(), 3.0);
    EXPECT_TRUE(read.list.empty() && read.compound.empty());

    const s11n::Attribute listed =
        s11n::Attribute::decode(json::parse(R"({"value": 3.0, "list": [{"locked": true}, 5]})"));
    EXPECT_FALSE(listed.value.isValid());
    ASSERT_EQ(listed.list.size(), 2u);
    EXPECT_TRUE(listed.list[0].locked);
}

TEST(AttributeRecord, TypesAreFoundByTheirRegisteredNames) {
    // A node reference is never written, but its type is.
    const json reference = withValue(Var(NodeId())).encode();
    EXPECT_EQ(reference, json({{"varType", "nodeId"}}));
    EXPECT_EQ(s11n::Attribute::decode(reference).value.handler()->typeName(), "nodeId");

    const s11n::Attribute unknown = s11n::Attribute::decode(
        json::parse(R"({"varType": "noSuchType", "value": 4, "expression": "time", "locked": true})"));
    EXPECT_FALSE(unknown.value.isValid());
    EXPECT_EQ(unknown.expression, "time");
    EXPECT_TRUE(unknown.locked);
}

TEST(AttributeRecord, ListChildrenKeepTheirPositions) {
    s11n::Attribute list;
    list.list = {withValue(Var(1.0)), s11n::Attribute(), withValue(Var(3.0))};
    const json encoded = list.encode();
    EXPECT_EQ(encoded, json::parse(R"({"list": [{"value": 1.0, "varType": "double"}, {},
        {"value": 3.0, "varType": "double"}]})"));
    EXPECT_EQ(s11n::Attribute::decode(encoded).list.size(), 3u);

    s11n::Attribute compound;
    compound.compound["quiet"] = s11n::Attribute();
    EXPECT_EQ(compound.encode(), json::object());
    compound.compound["x"] = withValue(Var(1.0));
    EXPECT_EQ(compound.encode(), json::parse(R"({"compound": {"x": {"value": 1.0, "varType": "double"}}})"));
}

TEST(AttributeRecord, ChildExpressionsTakeTextOrWholeEntries) {
    const s11n::Attribute record = s11n::Attribute::decode(json::parse(R"({"childExprs": {
        "x": "value + 1", "y": {"expression": "2"}, "z": {"expression": "3", "expressionEnabled": false},
        "w": 4}})"));
    ASSERT_EQ(record.childExprs.size(), 2u);
    EXPECT_EQ(record.childExprs.at("x").expression, "value + 1");
    EXPECT_TRUE(record.childExprs.at("x").expressionEnabled);
    EXPECT_FALSE(record.childExprs.at("z").expressionEnabled);
    EXPECT_EQ(record.encode(), json::parse(R"({"childExprs": {
        "x": {"expression": "value + 1", "expressionEnabled": true},
        "z": {"expression": "3", "expressionEnabled": false}}})"));

    for (const char* text : {R"({"childExprs": {"x": {"expression": 1, "expressionEnabled": true}}})",
                             R"({"childExprs": {"x": {"expression": "1", "expressionEnabled": 0}}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(s11n::Attribute::decode(json::parse(text)), json::type_error);
    }
}

TEST(AttributeRecord, FlagsAreWrittenOnlyWhenSet) {
    s11n::Attribute record;
    record.expressionEnabled = false;
    record.aspectRatio = 0.0;
    EXPECT_EQ(record.encode(), json::object());
    record.expression = "time";
    record.aspectRatio = std::nan("");
    record.instanceName = "Left";
    record.locked = record.isAliasActive = record.compConnectIgnored = true;
    const json encoded = record.encode();
    EXPECT_EQ(encoded.size(), 7u);
    EXPECT_EQ(encoded["expressionEnabled"], false);
    const s11n::Attribute read = s11n::Attribute::decode(encoded);
    EXPECT_EQ(read.instanceName, "Left");
    EXPECT_TRUE(read.locked && read.isAliasActive && read.compConnectIgnored);
    EXPECT_FALSE(read.expressionEnabled);
}

} // namespace
