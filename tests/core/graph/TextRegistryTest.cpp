#include "core/graph/TextRegistry.h"

#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/graph/TextLoader.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Node types "shape" and "rectangle" (derived from shape), known to the current node registry.
class TextRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        nodes.registerDefinitions(new NodeDefinition("shape"));
        nodes.registerDefinitions(nodes.definition("shape")->createInherited("rectangle"));
    }

    NodeRegistry nodes;
    TextRegistry texts;
};

TEST_F(TextRegistryTest, LookupsWalkUpTheDefinitionChain) {
    texts.setAttrName("shape", "width", "Width");
    EXPECT_EQ(texts.attrName("rectangle", "width"), "Width");
    // An empty text of its own does not hide the base type's.
    texts.setAttrName("rectangle", "width", "");
    EXPECT_EQ(texts.attrName("rectangle", "width"), "Width");
    texts.setAttrName("rectangle", "width", "Rectangle width");
    EXPECT_EQ(texts.attrName("rectangle", "width"), "Rectangle width");
    EXPECT_EQ(texts.attrName("shape", "width"), "Width");

    // Unknown types find nothing along a chain, but their node name is a plain key.
    texts.setAttrName("unknown", "width", "Stored");
    texts.setNodeName("unknown", "Unknown node");
    EXPECT_EQ(texts.attrName("unknown", "width"), "");
    EXPECT_EQ(texts.nodeName("unknown"), "Unknown node");
    EXPECT_TRUE(texts.hasKey("nodeAttr:unknown.width"));

    texts.setNodeName("shape", "Shape");
    EXPECT_EQ(texts.nodeName("rectangle"), "");
}

TEST_F(TextRegistryTest, KeysOfEachKind) {
    texts.setNodeInfo("shape", "info");
    texts.setAttrInfo("shape", "width", "attr info");
    texts.setEnumName("shape", "mode", -1, "minus one");
    texts.setTabName("shape", "main", "tab");
    texts.setPresetName("shape", "main", "preset");
    texts.setAttrNotification("shape", "note", 3);
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"nodeInfo:shape", "info"},
        {"attrInfo:shape.width", "attr info"},
        {"nodeAttrEnum:shape.mode.-1", "minus one"},
        // Tabs and presets share a key: the later write wins.
        {"nodeTab:shape.main", "preset"},
        {"shape.3", "note"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(texts.textForKey(c.key), c.text);
    }
    EXPECT_EQ(texts.enumName("rectangle", "mode", -1), "minus one");
    EXPECT_EQ(texts.tabName("rectangle", "main"), "preset");
    EXPECT_EQ(texts.nodeInfo("rectangle"), "info");
    EXPECT_EQ(texts.textForKey("missing"), "");
    EXPECT_FALSE(texts.hasKey("missing"));
}

TEST_F(TextRegistryTest, LoadsTheInterfaceTextFile) {
    TextLoader(texts).loadFromFile(orrery::test::dataPath("text/nodeStrings.json"));
    EXPECT_EQ(texts.nodeName("shape"), "Shape");
    EXPECT_EQ(texts.nodeInfo("rectangle"), "Draws a shape.");
    EXPECT_EQ(texts.attrName("shape", "width"), "Width");
    EXPECT_EQ(texts.attrInfo("shape", "width"), "The width.");
    EXPECT_EQ(texts.attrName("shape", "height"), "Height");
    EXPECT_EQ(texts.attrInfo("shape", "height"), "");
    EXPECT_FALSE(texts.hasKey("nodeAttr:shape.empty"));
    EXPECT_EQ(texts.tabName("shape", "main"), "Main preset");
    EXPECT_EQ(texts.presetName("shape", "main"), "Main preset");
    EXPECT_EQ(texts.textForKey("shape.3"), "Three");
    EXPECT_EQ(texts.textForKey("menu.file"), "File");
    EXPECT_TRUE(texts.hasKey("menu.empty"));
    EXPECT_FALSE(texts.hasKey("menu.edit"));
    EXPECT_FALSE(texts.hasKey("menu.view"));

    // Enum keys: the number at the start of the key, cut to 16 bits; no number is 0. Arrays count
    // from 0.
    const struct {
        const char* attrId;
        short index;
        const char* text;
    } enums[] = {
        {"mode", 2, "Two"}, {"mode", 0, "Zero"}, {"mode", -1, "Minus one"}, {"mode", 4464, "Wrapped"},
        {"kind", 0, "A"},   {"kind", 1, "B"},    {"kind", 2, "C"},
    };
    for (const auto& e : enums) {
        SCOPED_TRACE(std::string(e.attrId) + " " + std::to_string(e.index));
        EXPECT_EQ(texts.enumName("rectangle", e.attrId, e.index), e.text);
    }
}

TEST_F(TextRegistryTest, DocumentsThatCannotBeReadLoadNothing) {
    texts.setTextForKey("kept", "yes");
    for (const char* document : {R"({"type": "std::strings", "value": {"a": "b"}})",
                                 R"([{"type": "std::strings", "value": {"a": "b"}}] // comment)",
                                 R"([{"type": "std::strings", "value": {"a": "b"}}] trailing)", "not json"}) {
        SCOPED_TRACE(document);
        TextLoader(texts).loadFromString(document);
        EXPECT_FALSE(texts.hasKey("a"));
    }
    TextLoader(texts).loadFromFile("/no/such/file.json");
    EXPECT_EQ(texts.textForKey("kept"), "yes");
}

TEST_F(TextRegistryTest, AValueOfTheWrongKindStopsTheLoad) {
    TextLoader loader(texts);
    EXPECT_THROW(
        loader.loadFromString(R"([{"type": "std::strings", "values": [{"a": "A"}, {"b": 5}, {"c": "C"}]}])"),
        nlohmann::json::type_error);
    EXPECT_EQ(texts.textForKey("a"), "A");
    EXPECT_FALSE(texts.hasKey("c"));
}

} // namespace
