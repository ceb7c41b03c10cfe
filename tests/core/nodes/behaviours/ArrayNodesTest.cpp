#include "core/nodes/behaviours/StringArray.h"
#include "core/nodes/behaviours/ValueArrayNode.h"
#include "core/text/RichText.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;

class ArrayNodesTest : public BehaviourGraphTest {
protected:
    // A node of the type whose "array" holds the entries, in order.
    template <typename T, typename Entry> T* array(const char* type, std::initializer_list<Entry> entries) {
        auto* node = add<T>(type);
        for (const Entry& entry : entries) {
            const int index = node->insertIndexForAttribute("array", -1);
            node->setAttr("array." + std::to_string(index), Var(entry));
        }
        return node;
    }

    ValueArrayNode* values(std::initializer_list<double> entries) {
        return array<ValueArrayNode>("valueArray", entries);
    }

    StringArray* texts(std::initializer_list<std::string> entries) {
        return array<StringArray>("textArray", entries);
    }

    // Chooses a fixed index, or the evaluated index when none is given.
    static void chooseIndex(NodeBase* node, std::optional<int> fixed) {
        node->setAttr("autoIndex", Var(!fixed.has_value()));
        if (fixed)
            node->setAttr("arrayIndex", Var(*fixed));
    }
};

TEST_F(ArrayNodesTest, ValueArrayGivesTheEntryOrASummaryByMode) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::initializer_list<double> entries;
        short mode;
        std::optional<int> fixedIndex;
        std::optional<int> evaluatedIndex;
        double expected;
    };
    const Case cases[] = {
        {"by evaluated index", {4, 8, 15}, 0, std::nullopt, 1, 8},
        {"evaluated index wraps", {4, 8, 15}, 0, std::nullopt, 4, 8},
        {"fixed index", {4, 8, 15}, 0, 1, 2, 8},
        {"fixed index past the end gives the last", {4, 8, 15}, 0, 7, std::nullopt, 15},
        {"negative fixed index gives the last", {4, 8, 15}, 0, -1, std::nullopt, 15},
        {"minimum", {3, 1, 1, 5}, 1, std::nullopt, 3, 1},
        {"maximum", {3, 1, 1, 5}, 2, std::nullopt, 0, 5},
        {"mean", {3, 1, 1, 5}, 3, std::nullopt, 0, 2.5},
        {"unknown mode gives the first", {3, 1, 1, 5}, 7, std::nullopt, 2, 3},
        {"minimum keeps a first NaN", {nan, 2, -4}, 1, std::nullopt, 0, nan},
        {"maximum keeps a first NaN", {nan, 2, 9}, 2, std::nullopt, 0, nan},
        {"minimum skips a later NaN", {2, nan, -4}, 1, std::nullopt, 0, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueArrayNode* node = values(c.entries);
        node->setAttr("mode", Var(c.mode));
        chooseIndex(node, c.fixedIndex);
        const double got = pullWith(node, Var(-99.0), c.evaluatedIndex).as<double>();
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << got;
        else
            EXPECT_DOUBLE_EQ(got, c.expected);
    }
}

TEST_F(ArrayNodesTest, ValueArrayHandsAListAskerEveryEntryInEveryMode) {
    ValueArrayNode* node = values({4, 8, 15});
    for (const short mode : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(mode);
        node->setAttr("mode", Var(mode));
        EXPECT_EQ(pullWith(node, Var(std::vector<double>{1}), 1).as<std::vector<double>>(),
                  (std::vector<double>{4, 8, 15}));
    }
    EXPECT_EQ(pulledAs<std::vector<double>>(node, "list"), (std::vector<double>{4, 8, 15}));
}

TEST_F(ArrayNodesTest, ValueArrayStoresByTheAskersType) {
    ValueArrayNode* node = values({2.5, -1.5});
    chooseIndex(node, 0);
    EXPECT_EQ(pulledAs<num2<double>>(node, "vector"), (num2<double>{2.5, 2.5}));
    EXPECT_EQ(pulledAs<num3<double>>(node, "vector3"), (num3<double>{2.5, 2.5, 2.5}));
    EXPECT_EQ(pulledAs<int>(node, "whole"), 3);
    node->setAttr("arrayIndex", Var(1));
    EXPECT_EQ(pulledAs<int>(node, "whole"), -2);
    // No number fits a text: it stays as it was.
    EXPECT_EQ(pullWith(node, Var(std::string("kept"))).as<std::string>(), "kept");
}

TEST_F(ArrayNodesTest, ValueArrayLeavesTheAskerAloneWithoutEntriesOrWhenHidden) {
    struct Case {
        const char* name;
        std::initializer_list<double> entries;
        short mode;
        bool hidden;
    };
    const Case cases[] = {
        {"empty, by index", {}, 0, false},     {"empty, mean", {}, 3, false},
        {"empty, unknown mode", {}, 9, false}, {"hidden, by index", {4, 8}, 0, true},
        {"hidden, maximum", {4, 8}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueArrayNode* node = values(c.entries);
        node->setAttr("mode", Var(c.mode));
        node->setAttr("hidden", Var(c.hidden));
        EXPECT_EQ(pullWith(node, Var(-99.0), 1).as<double>(), -99.0);
        EXPECT_EQ(pullWith(node, Var(std::vector<double>{7}), 1).as<std::vector<double>>(),
                  c.hidden ? std::vector<double>{7} : std::vector<double>{});
    }
}

TEST_F(ArrayNodesTest, ValueArrayEntriesFollowWhatDrivesThem) {
    ValueArrayNode* source = values({42});
    ValueArrayNode* node = values({4, 8, 15});
    connect(source, "out", node, "array.1");
    EXPECT_DOUBLE_EQ(pullWith(node, Var(0.0), 1).as<double>(), 42);
    node->setAttr("mode", Var(short(2)));
    EXPECT_DOUBLE_EQ(pullWith(node, Var(0.0)).as<double>(), 42);
    EXPECT_EQ(node->getAttr("count").as<int>(), 3);
}

TEST_F(ArrayNodesTest, TextArrayGivesTheTextOfTheIndex) {
    struct Case {
        const char* name;
        std::optional<int> fixedIndex;
        std::optional<int> evaluatedIndex;
        const char* expected;
    };
    const Case cases[] = {
        {"evaluated index", std::nullopt, 1, "beta"},
        {"evaluated index wraps", std::nullopt, 5, "gamma"},
        {"no evaluated index", std::nullopt, std::nullopt, "alpha"},
        {"fixed index past the end gives the last", 9, 0, "gamma"},
        {"negative fixed index gives the last", -3, 0, "gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringArray* node = texts({"alpha", "beta", "gamma"});
        chooseIndex(node, c.fixedIndex);
        EXPECT_EQ(pullWith(node, Var(std::string("start")), c.evaluatedIndex).as<std::string>(), c.expected);
        const auto rich =
            pullWith(node, Var(orrery::RichText("start")), c.evaluatedIndex).as<orrery::RichText>();
        EXPECT_EQ(rich.text, c.expected);
        EXPECT_EQ(rich, orrery::RichText(c.expected));
    }
}

TEST_F(ArrayNodesTest, TextArrayWritesNothingItCannot) {
    struct Case {
        const char* name;
        std::initializer_list<std::string> entries;
        bool hidden;
    };
    const Case cases[] = {
        {"empty list", {}, false},
        {"hidden node", {"alpha", "beta"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringArray* node = texts(c.entries);
        node->setAttr("hidden", Var(c.hidden));
        EXPECT_EQ(pullWith(node, Var(std::string("kept")), 1).as<std::string>(), "kept");
        EXPECT_EQ(pullWith(node, Var(orrery::RichText("kept")), 1).as<orrery::RichText>().text, "kept");
    }
    StringArray* node = texts({"12", "34"});
    EXPECT_EQ(pullWith(node, Var(-5.0), 1).as<double>(), -5.0);
    EXPECT_EQ(pulledAs<double>(node, "number"), 0.0);
}

TEST_F(ArrayNodesTest, TextArrayFeedsTextAttributes) {
    NodeDefinition* reader = registry.definition("element")->createInherited("textReader");
    reader->addAttribute("plain", "string");
    reader->addAttribute("styled", "richText");
    registry.registerDefinitions(reader);
    StringArray* node = texts({"alpha", "beta"});
    chooseIndex(node, 1);
    NodeBase* sink = add("textReader");
    connect(node, "out", sink, "plain");
    connect(node, "out", sink, "styled");
    EXPECT_EQ(sink->getAttr("plain").as<std::string>(), "beta");
    EXPECT_EQ(sink->getAttr("styled").as<orrery::RichText>().text, "beta");
    node->setAttr("array.1", Var(std::string("delta")));
    EXPECT_EQ(sink->getAttr("plain").as<std::string>(), "delta");
    EXPECT_EQ(node->getAttr("count").as<int>(), 2);
}

} // namespace
