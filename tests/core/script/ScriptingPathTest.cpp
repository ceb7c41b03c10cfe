#include "core/script/ScriptingPath.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/graph/TextRegistry.h"
#include "core/script/DefaultExpressions.h"
#include "core/script/JsonToVar.h"
#include "core/values/VarHandler.h"
#include "tests/core/script/ScriptNodeSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

class ScriptingPathTest : public orrery::test::ScriptNodeTest {
protected:
    void SetUp() override {
        loadDefinitions([](nlohmann::json& definitions) {
            definitions.push_back(
                {{"nodeType", "host"},
                 {"superType", "element"},
                 {"attributes",
                  {{"sub", {{"type", "nodeId"}, {"subUI", true}}}, {"size", {{"type", "double"}}}}}});
            definitions.push_back({{"nodeType", "part"},
                                   {"superType", "element"},
                                   {"isSubnode", true},
                                   {"attributes", {{"amount", {{"type", "double"}}}}}});
        });
        holder = add("javaScript");
    }

    std::string json(const std::string& type, const std::string& text) {
        Attribute* input = addInput(holder, type, Var());
        const std::optional<Var> value = orrery::jsonToVar(input, nlohmann::json::parse(text));
        if (!value)
            return "none";
        return value->handler()->typeName() + " " + value->handler()->serialize(*value).dump();
    }

    NodeBase* holder = nullptr;
};

TEST_F(ScriptingPathTest, PathsNameTheLayerTheSubNodeChainAndTheAttribute) {
    NodeBase* host = add("host");
    NodeBase* folder = add("hiddenFolder");
    NodeBase* part = add("part");
    graph->parentNode(folder, host);
    graph->parentNode(part, folder);
    graph->connectAttributes({part->getId(), "id"}, {host->getId(), "sub"});
    orrery::setNiceName(host, "Host Layer");
    Attribute* amount = part->getNodeAttribute("amount");
    EXPECT_EQ(orrery::getScriptingPath(amount, true, nullptr), host->getId() + ".sub.amount");
    EXPECT_EQ(orrery::getScriptingPath(amount, false, nullptr), "sub.amount");
    TextRegistry texts;
    EXPECT_EQ(orrery::getScriptingPath(amount, true, &texts), "Host Layer.Sub.Amount");
    EXPECT_EQ(orrery::getScriptingPath(host->getNodeAttribute("size"), true, &texts), "Host Layer.Size");
    EXPECT_EQ(orrery::getScriptingPath(host->getNodeAttribute("size"), false, nullptr), "size");
    EXPECT_EQ(orrery::getScriptingPath(nullptr, true, nullptr), "");
    EXPECT_EQ(orrery::skipHiddenFolders(part), host);
    EXPECT_EQ(orrery::skipHiddenFolders(folder), host);
    EXPECT_EQ(orrery::parentScriptingAttribute(amount), host->getNodeAttribute("sub"));
    EXPECT_EQ(orrery::parentScriptingAttribute(host->getNodeAttribute("size")), nullptr);
}

TEST_F(ScriptingPathTest, NewExpressionsStartFromATextPerType) {
    EXPECT_EQ(orrery::defaultExpressionForType(addInput(holder, "int2", Var())),
              "function getValue() {\n    // return [100,200]; // will also work\n    return {\"x\":100, "
              "\"y\": 200};\n}"
              "\ngetValue();");
    EXPECT_EQ(orrery::defaultExpressionForType(addInput(holder, "double2", Var())),
              orrery::defaultExpressionForType(addInput(holder, "int2", Var())));
    EXPECT_EQ(orrery::defaultExpressionForType(addInput(holder, "color", Var())),
              "function getValue() {\n    // \"a\" (alpha) is optional.\n    return {\"r\":255, \"g\": 36, "
              "\"b\": 224, "
              "\"a\": 255};\n}\ngetValue();");
    EXPECT_EQ(
        orrery::defaultExpressionForType(addInput(holder, "polyMesh", Var())),
        "function getPath() {\n    var path = new orrery.Path();\n    path.addEllipse(0,0,200,200);\n    "
        "return path;\n}\ngetPath();");
    EXPECT_EQ(orrery::defaultExpressionForType(addInput(holder, "double", Var())), "");
}

TEST_F(ScriptingPathTest, JsonValuesFitTheAttributesType) {
    struct Case {
        std::string type;
        std::string json;
        std::string value;
    };
    const Case cases[] = {
        {"double", "2.5", "double 2.5"},
        {"double", "\"2.5\"", "none"},
        {"double2", "{\"x\": 1, \"y\": 2}", "double2 {\"x\":1.0,\"y\":2.0}"},
        {"double2", "[1, 2]", "double2 {\"x\":1.0,\"y\":2.0}"},
        {"double2", "[1, 2, 3]", "none"},
        {"double3", "[1, 2]", "double3 {\"x\":1.0,\"y\":2.0,\"z\":0.0}"},
        {"double3", "[1, 2, 3]", "double3 {\"x\":1.0,\"y\":2.0,\"z\":3.0}"},
        {"double3", "[1, 2, 3, 4]", "none"},
        {"double3", "5", "double3 {\"x\":0.0,\"y\":0.0,\"z\":5.0}"},
        {"double3", "{\"x\": 1, \"y\": 2}", "double3 {\"x\":1.0,\"y\":2.0,\"z\":0.0}"},
        {"int", "7.9", "int 7"},
        {"int2", "{\"x\": 1, \"y\": 2}", "int2 {\"x\":1,\"y\":2}"},
        {"int2", "[1, 2, 3]", "none"},
        {"bool", "true", "bool true"},
        {"bool", "1", "none"},
        {"enum", "3", "enum 3"},
        {"color", "[1, 0, 0]", "color {\"a\":255,\"b\":0,\"g\":0,\"r\":255}"},
        {"color", "[0.5, 0.5, 0.5, 0.5]", "color {\"a\":127,\"b\":127,\"g\":127,\"r\":127}"},
        {"color", "{\"r\": 1.0, \"g\": 0.5, \"b\": 0}", "color {\"a\":255,\"b\":0,\"g\":128,\"r\":255}"},
        {"color", "{\"r\": 1, \"g\": 0, \"b\": 0}", "color {\"a\":255,\"b\":0,\"g\":0,\"r\":1}"},
        {"color", "{\"r\": 1, \"g\": 0, \"b\": 0, \"a\": 300}", "color {\"a\":44,\"b\":0,\"g\":0,\"r\":1}"},
        {"color", "\"red\"", "color {\"a\":255,\"b\":0,\"g\":0,\"r\":255}"},
        {"color", "\"no colour\"", "color {\"a\":255,\"b\":0,\"g\":0,\"r\":0}"},
        {"color", "7", "none"},
        {"string", "\"text\"", "string \"text\""},
        {"double4", "{\"x\": 1, \"y\": 2, \"z\": 3, \"w\": 4}",
         "double4 {\"w\":4.0,\"x\":1.0,\"y\":2.0,\"z\":3.0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.json);
        EXPECT_EQ(json(c.type, c.json), c.value);
    }
    EXPECT_THROW(json("string", "5"), nlohmann::json::type_error);
    EXPECT_THROW(json("double2", "{\"x\": \"1\", \"y\": 2}"), nlohmann::json::type_error);
}

} // namespace
