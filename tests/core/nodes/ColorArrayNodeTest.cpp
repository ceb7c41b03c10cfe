#include "core/nodes/ColorArrayNode.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using orrery::test::NodeGraphTest;

class ColorArrayNodeTest : public NodeGraphTest {
protected:
    static Color entryColor(int entry) { return Color(0xff000000u | std::uint32_t(entry + 1)); }

    // An array whose entry i holds entryColor(i).
    ColorArrayNode* array(int entries) {
        auto* node = add<ColorArrayNode>("colorArray");
        for (int i = 0; i < entries; ++i) {
            const int index = node->insertIndexForAttribute("array", -1);
            node->setAttr("array." + std::to_string(index), Var(entryColor(i)));
        }
        return node;
    }

    // "out" pulled as a consumer evaluating element `index` pulls it; no index for a plain pull.
    static Color colorAt(NodeBase* node, std::optional<int> index, Color start = Color(0x12345678u)) {
        Attribute* out = node->getNodeAttribute("out");
        InputManager manager(out, nullptr, false);
        std::optional<context::Scope<context::Index>> indexed;
        if (index)
            indexed.emplace(manager, *index);
        Color color = start;
        manager.pull(out, color);
        return color;
    }
};

TEST_F(ColorArrayNodeTest, TheIndexChoosesTheEntry) {
    struct Case {
        const char* name;
        int entries;
        bool autoIndex;
        bool reverse;
        int arrayIndex;
        std::optional<int> index;
        int expected;
    };
    const Case cases[] = {
        {"auto, first", 5, true, false, 0, 0, 0},
        {"auto, last", 5, true, false, 0, 4, 4},
        {"auto, wraps", 5, true, false, 0, 5, 0},
        {"auto, wraps twice", 5, true, false, 0, 12, 2},
        {"auto, -1 of three wraps as unsigned", 3, true, false, 0, -1, 0},
        {"auto, -1 of four wraps as unsigned", 4, true, false, 0, -1, 3},
        {"auto without an index", 4, true, false, 0, std::nullopt, 0},
        {"auto without an index, reversed", 4, true, true, 0, std::nullopt, 3},
        {"fixed beyond the end", 3, false, false, 7, 1, 2},
        {"fixed negative", 3, false, false, -2, 1, 2},
        {"fixed in range ignores the index", 3, false, false, 1, 2, 1},
        {"auto, reversed", 4, true, true, 0, 1, 2},
        {"fixed 0, reversed", 4, false, true, 0, 1, 3},
        {"fixed n, reversed gives -1", 4, false, true, 4, 1, 3},
        {"three entries, index 3", 3, true, false, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorArrayNode* node = array(c.entries);
        node->setAttr("autoIndex", Var(c.autoIndex));
        node->setAttr("reverse", Var(c.reverse));
        node->setAttr("arrayIndex", Var(c.arrayIndex));
        EXPECT_EQ(colorAt(node, c.index).argb, entryColor(c.expected).argb);
    }
}

TEST_F(ColorArrayNodeTest, FixedIndicesPastTheEndGiveTheLastEntry) {
    ColorArrayNode* node = array(3);
    node->setAttr("autoIndex", Var(false));
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        node->setAttr("arrayIndex", Var(index));
        EXPECT_EQ(colorAt(node, std::nullopt).argb, entryColor(std::min(index, 2)).argb);
    }
}

TEST_F(ColorArrayNodeTest, AnEmptyArrayLeavesTheOutputAsItWas) {
    ColorArrayNode* node = array(0);
    EXPECT_EQ(colorAt(node, 2, Color(0x80402010u)).argb, 0x80402010u);
    EXPECT_EQ(node->getAttrAtIndexOrLast(0), nullptr);
}

TEST_F(ColorArrayNodeTest, AConnectedEntryGivesTheColourOfItsSource) {
    ColorArrayNode* source = array(1);
    ColorArrayNode* node = array(3);
    connect(source, "out", node, "array.1");
    EXPECT_EQ(colorAt(node, 1).argb, entryColor(0).argb);
    EXPECT_EQ(colorAt(node, 0).argb, entryColor(0).argb);
    EXPECT_EQ(colorAt(node, 2).argb, entryColor(2).argb);
}

TEST_F(ColorArrayNodeTest, CountFollowsTheEntriesWhileTheNodeIsEnabled) {
    ColorArrayNode* node = array(3);
    EXPECT_EQ(node->getAttr("count").as<int>(), 3);
    node->setAttr("hidden", Var(true));
    const int index = node->insertIndexForAttribute("array", -1);
    node->setAttr("array." + std::to_string(index), Var(entryColor(3)));
    EXPECT_EQ(node->getAttr("count").as<int>(), 3);
    node->setAttr("hidden", Var(false));
    EXPECT_EQ(node->getAttr("count").as<int>(), 4);
}

} // namespace
