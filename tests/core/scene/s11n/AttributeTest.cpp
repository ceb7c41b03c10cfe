#include "core/scene/s11n/Attribute.h"
#include "core/values/NodeId.h"
#include "core/values/Num.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using nlohmann::json;

json records() {
    std::ifstream file(orrery::test::dataPath("scene/attribute-records.json"));
    return json::parse(file);
}

TEST(S11nAttribute, DecodesTheSceneFileKeys) {
    const json all = records();
    const s11n::Attribute plain = s11n::Attribute::decode(all["plain"]);
    EXPECT_EQ(plain.value.as<double>(), 2.5);
    EXPECT_TRUE(plain.locked);
    EXPECT_EQ(plain.aspectRatio, 1.5);

    const s11n::Attribute valueWins = s11n::Attribute::decode(all["valueWinsOverList"]);
    EXPECT_EQ(valueWins.value.as<double>(), 3.0);
    EXPECT_TRUE(valueWins.list.empty());

    const s11n::Attribute nullValue = s11n::Attribute::decode(all["nullValue"]);
    EXPECT_EQ(nullValue.value.type(), typeid(double));
    EXPECT_EQ(nullValue.value.as<double>(), 0.0);
    EXPECT_EQ(nullValue.expression, "*2");

    const s11n::Attribute unknown = s11n::Attribute::decode(all["unknownType"]);
    EXPECT_FALSE(unknown.value.isValid());
    EXPECT_EQ(unknown.expression, "+1");
    EXPECT_TRUE(unknown.locked);

    const s11n::Attribute list = s11n::Attribute::decode(all["listWithoutType"]);
    EXPECT_FALSE(list.value.isValid());
    ASSERT_EQ(list.list.size(), 3u);
    EXPECT_EQ(list.list[0].value.as<int>(), 4);
    EXPECT_EQ(list.list[2].instanceName, "third");

    const s11n::Attribute compound = s11n::Attribute::decode(all["compound"]);
    ASSERT_EQ(compound.compound.size(), 2u);
    EXPECT_EQ(compound.compound.at("width").value.as<double>(), 2.0);

    const s11n::Attribute childExprs = s11n::Attribute::decode(all["childExprs"]);
    ASSERT_EQ(childExprs.childExprs.size(), 2u);
    EXPECT_EQ(childExprs.childExprs.at("x").expression, "+1");
    EXPECT_TRUE(childExprs.childExprs.at("x").expressionEnabled);
    EXPECT_FALSE(childExprs.childExprs.at("y").expressionEnabled);

    const s11n::Attribute flags = s11n::Attribute::decode(all["flags"]);
    EXPECT_TRUE(flags.isAliasActive);
    EXPECT_TRUE(flags.compConnectIgnored);
    EXPECT_EQ(flags.instanceName, "first");
    EXPECT_FALSE(flags.expressionEnabled);

    EXPECT_THROW(s11n::Attribute::decode(all["badChildExpr"]), json::type_error);
    EXPECT_FALSE(s11n::Attribute::decode(json(5)).value.isValid());
}

TEST(S11nAttribute, EncodesOnlyWhatHasSomethingToSay) {
    struct Case {
        std::string name;
        s11n::Attribute record;
        std::string encoded;
    };
    s11n::Attribute valued;
    valued.value = Var(2.0);
    valued.list.emplace_back();
    s11n::Attribute identity;
    identity.value = Var(NodeId{});
    s11n::Attribute list;
    list.list.resize(3);
    list.list[2].value = Var(1);
    list.list[0].locked = true;
    s11n::Attribute compound;
    compound.compound["a"] = s11n::Attribute();
    compound.compound["b"].expression = "x";
    s11n::Attribute emptyCompound;
    emptyCompound.compound["a"] = s11n::Attribute();
    s11n::Attribute flags;
    flags.isAliasActive = true;
    flags.instanceName = "n0";
    flags.expression = "*2";
    flags.expressionEnabled = false;
    flags.aspectRatio = 0.5;
    flags.locked = true;
    flags.compConnectIgnored = true;
    flags.childExprs["y"] = {"+1", true};
    const Case cases[] = {
        {"default", s11n::Attribute(), "{}"},
        {"value before list", valued, R"({"value":2.0,"varType":"double"})"},
        {"a null value keeps its type", identity, R"({"varType":"nodeId"})"},
        {"list keeps positions", list, R"({"list":[{"locked":true},{},{"value":1,"varType":"int"}]})"},
        {"compound leaves out empty children", compound,
         R"({"compound":{"b":{"expression":"x","expressionEnabled":true}}})"},
        {"compound without anything to say", emptyCompound, "{}"},
        {"flags", flags,
         R"({"aspectRatio":0.5,"childExprs":{"y":{"expression":"+1","expressionEnabled":true}},"compConnectIgnored":true,)"
         R"("expression":"*2","expressionEnabled":false,"instanceName":"n0","isAliasActive":true,"locked":true})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.record.encode().dump(), c.encoded) << c.name;
    const s11n::Attribute decoded = s11n::Attribute::decode(identity.encode());
    EXPECT_EQ(decoded.value.type(), typeid(NodeId));
}

TEST(S11nAttribute, ConvertsToAndFromAttributeData) {
    s11n::Attribute record = s11n::Attribute::decode(records()["childExprs"]);
    record.list.resize(1);
    record.list[0].value = Var(num2<double>{1, 2});
    record.compound["c"].locked = true;
    const AttributeData data = record.toData();
    EXPECT_EQ(data.childExprs.at("y"), (std::pair<std::string, bool>{"*2", false}));
    EXPECT_EQ(data.list[0].value.as<num2<double>>(), (num2<double>{1, 2}));
    EXPECT_TRUE(data.compound.at("c").locked);
    EXPECT_EQ(s11n::Attribute(data).encode(), record.encode());
}

} // namespace
