#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Node types whose attributes are connected in the table below:
//   "values": plain values of several types, without a default output;
//   "mesher": a node whose default output "mesh" is a "polyMesh";
//   "anyOut": a node whose default output "value" is of type "any";
//   "offering": a node whose default output "out" offers "double" and "int";
//   "number": a node whose default output "n" is a "double";
//   "derived": derived from "mesher"; "sibling": another type.
class ConnectionRules : public ::testing::Test {
protected:
    void SetUp() override {
        auto* values = add("values");
        for (const char* type : {"double", "int", "int2", "double2", "double3", "string", "any", "nodeId",
                                 "list", "compound", "dynamic", "bool", "enum", "color"})
            values->addAttribute(type, type);
        values->getAttribute("list")->addListChild("double");
        values->getAttribute("compound")->addChild(new AttributeDefinition("first", "int"));
        auto* restricted = values->addAttribute("meshInput", "nodeId");
        restricted->supportedInputTypes.insert("polyMesh");
        auto* fromMesher = values->addAttribute("fromMesher", "double");
        fromMesher->supportedInputNodeTypes.insert("mesher");
        auto* wantsMesh = values->addAttribute("wantsMesh", "double");
        wantsMesh->supportedInputTypes.insert("polyMesh");

        auto* mesher = add("mesher");
        mesher->addAttribute("mesh", "polyMesh");
        mesher->addAttribute("amount", "double");
        mesher->setDefaultOutput("mesh");
        auto* anyOut = add("anyOut");
        anyOut->addAttribute("value", "any");
        anyOut->setDefaultOutput("value");
        auto* offering = add("offering");
        auto* out = offering->addAttribute("out", "double");
        out->supportedOutputTypes = {"double", "int"};
        offering->setDefaultOutput("out");
        auto* number = add("number");
        number->addAttribute("n", "double");
        number->setDefaultOutput("n");
        auto* listing = add("listing");
        listing->addAttribute("mesh", "double")->supportedOutputTypes.insert("polyMesh");
        listing->setDefaultOutput("mesh");

        registry.registerDefinitions(registry.definition("mesher")->createInherited("derived"));
        add("sibling")->addAttribute("amount", "double");
    }

    NodeDefinition* add(const std::string& type) {
        auto* definition = new NodeDefinition(type);
        registry.registerDefinitions(definition);
        return definition;
    }

    // "type.attribute path"
    const AttributeDefinition* find(const std::string& address) const {
        const size_t dot = address.find('.');
        return registry.definition(address.substr(0, dot))->getAttribute(address.substr(dot + 1));
    }

    NodeRegistry registry;
};

TEST_F(ConnectionRules, ConnectableToTable) {
    struct Case {
        std::string source;
        std::string destination;
        bool connectable;
    };
    const Case cases[] = {
        {"values.double", "values.double", true},
        {"values.double", "values.int", true},
        {"values.bool", "values.enum", true},
        {"values.int2", "values.double2", true},
        {"values.double2", "values.double3", true},
        {"values.double2", "values.int", false},
        {"values.string", "values.double", false},
        {"values.color", "values.double", false},
        {"values.string", "values.any", true},
        {"values.any", "values.string", true},
        {"values.double", "values.compound", false},
        {"values.double", "values.list", false},
        {"values.dynamic", "values.double", false},
        {"values.double", "values.list.0", true},
        {"values.double", "values.compound.first", true},
        {"mesher.amount", "values.fromMesher", true},
        {"derived.amount", "values.fromMesher", true},
        {"sibling.amount", "values.fromMesher", false},
        {"values.id", "values.double", false},
        {"number.id", "values.double", true},
        {"number.id", "values.string", false},
        {"values.id", "values.nodeId", true},
        {"mesher.id", "values.meshInput", true},
        {"anyOut.id", "values.meshInput", true},
        {"listing.id", "values.meshInput", true},
        {"number.id", "values.meshInput", false},
        {"values.id", "values.meshInput", false},
        {"listing.mesh", "values.wantsMesh", true},
        {"mesher.amount", "values.wantsMesh", false},
        {"offering.out", "values.int", true},
        {"offering.out", "values.string", false},
        {"offering.out", "values.double2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.destination);
        const AttributeDefinition* source = find(c.source);
        const AttributeDefinition* destination = find(c.destination);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(destination, nullptr);
        EXPECT_EQ(source->connectableTo(destination), c.connectable);
    }
}

TEST_F(ConnectionRules, FirstChildWithValueDecidesForListsAndCompounds) {
    const AttributeDefinition* source = find("values.double");
    EXPECT_TRUE(source->connectableTo(find("values.list")->firstChildWithValue()));
    EXPECT_TRUE(source->connectableTo(find("values.compound")->firstChildWithValue()));
}

TEST_F(ConnectionRules, ConvertibleAndOutputTypes) {
    EXPECT_TRUE(AttributeDefinition::convertible(find("values.int2"), find("values.double2")));
    EXPECT_FALSE(AttributeDefinition::convertible(find("values.list"), find("values.list")));
    EXPECT_FALSE(AttributeDefinition::convertible(nullptr, find("values.int")));
    EXPECT_TRUE(find("values.double")->hasOutputOfType("double"));
    EXPECT_FALSE(find("values.double")->hasOutputOfType("int"));
    AttributeDefinition onlyInt("o", "double");
    onlyInt.supportedOutputTypes.insert("int");
    EXPECT_FALSE(onlyInt.hasOutputOfType("double"));
    EXPECT_TRUE(onlyInt.hasOutputOfType("int"));
}

} // namespace
