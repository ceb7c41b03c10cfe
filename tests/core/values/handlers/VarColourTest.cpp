#include "core/values/Color.h"
#include "core/values/Var.h"
#include "core/values/VarHandler.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using VarColourTest = orrery::test::LogCaptureTest;

constexpr std::uint32_t opaqueBlack = 0xFF000000u;

TEST_F(VarColourTest, JsonReadReplacesTheWholeColour) {
    const struct {
        const char* name;
        json input;
        std::uint32_t expected;
    } cases[] = {
        {"only red", json{{"r", 255}}, 0xFFFF0000u},
        {"empty object", json::object(), opaqueBlack},
        {"only alpha 0", json{{"a", 0}}, 0x00000000u},
        {"red 256 wraps", json{{"r", 256}}, opaqueBlack},
        {"red 300 wraps", json{{"r", 300}}, 0xFF2C0000u},
        {"red -1 wraps", json{{"r", -1}}, 0xFFFF0000u},
        {"red 12.7 truncates", json{{"r", 12.7}}, 0xFF0C0000u},
        {"red as boolean", json{{"r", true}}, opaqueBlack},
        {"red as text", json{{"r", "12"}}, opaqueBlack},
        {"all channels", json{{"r", 1}, {"g", 2}, {"b", 3}, {"a", 4}}, 0x04010203u},
        {"null", json(), opaqueBlack},
        {"number", json(0xFFFFFFFF), opaqueBlack},
        {"array", json::array({255, 0, 0}), opaqueBlack},
        {"boolean", json(true), opaqueBlack},
        {"text naming no colour", json("no such colour"), opaqueBlack},
        {"colour name", json("red"), 0xFFFF0000u},
        {"hexadecimal text", json("#80FF0000"), 0x80FF0000u},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Var colour(Color(0x12345678u));
        colour.handler()->deserialize(test.input, colour);
        EXPECT_EQ(colour.as<Color>().argb, test.expected);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarColourTest, JsonWriteIsTheChannelObject) {
    const Var red(Color(0xFFFF0000u));
    const json written = red.handler()->serialize(red);
    EXPECT_EQ(written.dump(), R"({"a":255,"b":0,"g":0,"r":255})");
    EXPECT_TRUE(written["a"].is_number_unsigned());
}

TEST_F(VarColourTest, DefaultsAreOpaqueBlack) {
    const VarHandler* handler = handlerForType<Color>();
    EXPECT_EQ(Color().argb, opaqueBlack);
    EXPECT_EQ(handler->makeDefault().as<Color>().argb, opaqueBlack);
    Var colour(Color(0x11223344u));
    handler->reset(colour);
    EXPECT_EQ(colour.as<Color>().argb, opaqueBlack);
    handler->withDefault([](Var& scratch) { EXPECT_EQ(scratch.as<Color>().argb, opaqueBlack); });
}

TEST_F(VarColourTest, ChannelsAreClampedIntChildren) {
    const VarHandler* handler = handlerForType<Color>();
    EXPECT_EQ(handler->childCount(Var(Color())), 4u);
    EXPECT_EQ(handler->nameOfChild(0), "r");
    EXPECT_EQ(handler->nameOfChild(3), "a");
    EXPECT_EQ(handler->nameOfChild(4), "");
    EXPECT_EQ(handler->childType(2), "int");

    Var colour(Color(0xFF000000u));
    Var child(300);
    handler->childToParent(child, colour, 0);
    EXPECT_EQ(colour.as<Color>().argb, 0xFFFF0000u);
    EXPECT_EQ(child.as<int>(), 255);

    Var negative(-5);
    handler->childToParent(negative, colour, 7);
    EXPECT_EQ(colour.as<Color>().argb, 0xFFFF0000u);
    EXPECT_EQ(negative.as<int>(), 0);

    Var alpha(0);
    handler->parentToChild(colour, alpha, 3);
    EXPECT_EQ(alpha.as<int>(), 255);
    Var green(9);
    handler->parentToChild(colour, green, 1);
    EXPECT_EQ(green.as<int>(), 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarColourTest, EqualityIsTheWholeWord) {
    const VarHandler* handler = handlerForType<Color>();
    EXPECT_TRUE(handler->equals(Var(Color(0xFF102030u)), Var(Color(0xFF102030u))));
    EXPECT_FALSE(handler->equals(Var(Color(0xFF102030u)), Var(Color(0xFE102030u))));
    EXPECT_FALSE(handler->canConvert(typeid(int)));
}

} // namespace
