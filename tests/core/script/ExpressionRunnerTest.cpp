#include "core/script/ExpressionRunner.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/AssetNode.h"
#include "core/nodes/data/PointData.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/CsvAsset.h"
#include "core/scene/assets/TextAsset.h"
#include "core/script/ExpressionContext.h"
#include "core/script/JSNodeRuntime.h"
#include "core/script/ScriptAssets.h"
#include "core/values/VarHandler.h"
#include "tests/core/script/ScriptNodeSupport.h"

#include <gtest/gtest.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An asset that holds the data it is given.
class HeldAsset : public AssetBase {
public:
    explicit HeldAsset(std::unique_ptr<AssetData> data) : data_(std::move(data)) {}
    Type getType() const override { return Text; }
    AssetData* getData() override { return data_.get(); }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override { return {}; }
    std::string getSource() const override { return "held"; }

private:
    std::unique_ptr<AssetData> data_;
};

// Runs attribute expressions in a node runtime of its own, with the inputs of a "javaScript" node.
class ExpressionRunnerTest : public orrery::test::ScriptNodeTest {
protected:
    void SetUp() override {
        runtime.init({});
        holder = add("javaScript");
    }

    Var evaluate(const std::string& script, Attribute* asking = nullptr) {
        const std::vector<Attribute*> inputs = holder->getNodeAttribute("array")->getChildren();
        const InputManager askingManager(asking ? asking : holder->getNodeAttribute("expression"), nullptr,
                                         true);
        InputManager manager(holder->getNodeAttribute("out"), asking ? &askingManager : nullptr, true);
        Var result;
        runtime.evaluate(manager, [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                                      orrery::JSLayerContextData::Table& stored, orrery::JSCoreApi& module) {
            result = orrery::calculateExpression(isolate, context, script, inputs, manager, stored, module);
        });
        return result;
    }

    static std::string describe(const Var& value) {
        if (!value.isValid())
            return "invalid";
        return value.handler()->typeName() + " " + value.handler()->serialize(value).dump();
    }

    orrery::JSNodeRuntime runtime;
    NodeBase* holder = nullptr;
    std::vector<std::unique_ptr<AssetBase>> assets;
};

TEST_F(ExpressionRunnerTest, CompletionValuesBecomeValues) {
    struct Case {
        std::string script;
        std::string value;
    };
    const Case cases[] = {
        {"true", "bool true"},
        {"3", "int 3"},
        {"-0", "double -0.0"},
        {"2147483648", "double 2147483648.0"},
        {"3.5", "double 3.5"},
        {"'hello'", "string \"hello\""},
        {"({x: 10, y: 20.5})", "double2 {\"x\":10.0,\"y\":20.5}"},
        {"({x: 1, y: 2, z: 3})", "double2 {\"x\":1.0,\"y\":2.0}"},
        {"[10, 20]", "double2 {\"x\":10.0,\"y\":20.0}"},
        {"new orrery.Point(1, 2)", "double2 {\"x\":1.0,\"y\":2.0}"},
        {"[255, 0, 0]", "color {\"a\":255,\"b\":0,\"g\":0,\"r\":255}"},
        {"({r: 255, g: 0, b: 0, a: 128})", "color {\"a\":128,\"b\":0,\"g\":0,\"r\":255}"},
        {"({r: 300.7, g: -1, b: 1.5})", "color {\"a\":255,\"b\":1,\"g\":255,\"r\":44}"},
        {"[1, 2, 3, 4.9]", "color {\"a\":4,\"b\":3,\"g\":2,\"r\":1}"},
        {"({x: '1', y: 2})", "int 0"},
        {"[1, 2, 3, 4, 5]", "int 0"},
        {"[1, 'a']", "int 0"},
        {"undefined", "int 0"},
        {"null", "int 0"},
        {"(function() {})", "int 0"},
        {"var o = {}; o.self = o; o", "int 0"},
        {"10n", "int 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        log.clear();
        EXPECT_EQ(describe(evaluate(c.script)), c.value);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(ExpressionRunnerTest, ResultsThatClaimAKindTheyAreNotFailTheRun) {
    struct Case {
        std::string script;
        std::string value;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"({r: 'a', g: 0, b: 0})", "invalid", {"JavaScript Error: colour member 'r' is not a number."}},
        {"[1, 2, 3, 'x']", "invalid", {"JavaScript Error: colour member '3' is not a number."}},
        {"class PointCloud {}; new PointCloud()",
         "invalid",
         {"JavaScript Error: failed to unwrap C++ object."}},
        {"class Point {}; new Point()", "invalid", {"JavaScript Error: failed to unwrap C++ object."}},
        {"class Path { constructor() { this.x = 1; this.y = 2; } }; new Path()",
         "double2 {\"x\":1.0,\"y\":2.0}",
         {"Object was not a Mesh."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        log.clear();
        EXPECT_EQ(describe(evaluate(c.script)), c.value);
        EXPECT_EQ(log.texts(), c.log);
    }
}

TEST_F(ExpressionRunnerTest, FailuresGiveFallbackValuesAndLogLines) {
    log.clear();
    EXPECT_EQ(describe(evaluate("1 +")), "int 0");
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Script compilation failed: SyntaxError: Unexpected end of input"});
    EXPECT_EQ(log.lines()[0].level, spdlog::level::warn);

    log.clear();
    EXPECT_EQ(describe(evaluate("let once = 1; once")), "int 1");
    EXPECT_EQ(describe(evaluate("let once = 1; once")), "invalid");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].text,
              "JavaScript Error: undefined:1: SyntaxError: Identifier 'once' has already been declared: each "
              "expression has a single (unique to the layer) global context across time, please use `var` "
              "instead of `let` or avoid the use of `let` at the global level.<br>let once = 1; once<br>^");

    {
        v8::Isolate::Scope isolateScope(runtime.isolate());
        v8::HandleScope scope(runtime.isolate());
        v8::Local<v8::Context> context = runtime.context();
        static_cast<void>(
            context->Global()->Delete(context, v8::String::NewFromUtf8Literal(runtime.isolate(), "ctx")));
    }
    log.clear();
    EXPECT_EQ(describe(evaluate("throw 1")), "bool true");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Missing Module. Aborting JavaScript."});
    EXPECT_EQ(log.lines()[0].level, spdlog::level::debug);
}

TEST_F(ExpressionRunnerTest, PointSetInputsListTheirPoints) {
    PointData points;
    points.positions = {{0.1, 2}, {3, 4}, {5, 6}, {7, 8}};
    points.rotationLines = {{{0, 0}, {0, 1}}, {{1, 1}, {1, 0}}, {{0, 0}, {1, -1e-300}}};
    addInput(holder, "pointData", Var(points), "cloud");
    EXPECT_EQ(
        describe(evaluate(
            "cloud.points.map(p => [p.position.x == Math.fround(0.1), p.position.y, p.rotation, p.normal.x,"
            " p.normal.y].join(' ')).join('|')")),
        "string \"true 2 90 0 1|false 4 270 0 -1|false 6 0 1 0|false 8 0 0 0\"");
}

TEST_F(ExpressionRunnerTest, PointCloudsBecomePointSets) {
    const Var value =
        evaluate("var c = new orrery.PointCloud(); c.append(new orrery.Point(1, 2));"
                 "c.append(new orrery.Point(3, 4)); c.appendRotation(90);"
                 "c.appendNormal(new orrery.Point(3, 4)); c.appendNormal(new orrery.Point(5, 6));"
                 "c.appendSize(new orrery.Point(7, 7)); c");
    ASSERT_EQ(value.type(), typeid(PointData));
    const PointData points = value.as<PointData>();
    ASSERT_EQ(points.positions.size(), 2u);
    EXPECT_EQ(points.positions[1].x, 3);
    ASSERT_EQ(points.rotationLines.size(), 2u);
    EXPECT_EQ(points.rotationLines[1].end.x, 3);
    EXPECT_EQ(points.rotationLines[0].start.x, 0);
    EXPECT_EQ(points.sizes.size(), 1u);
    EXPECT_EQ(points.fitMode, 1);
    EXPECT_FALSE(points.useRotations);
    EXPECT_EQ(evaluate("new orrery.PointCloud()").as<PointData>().fitMode, 0);
}

TEST_F(ExpressionRunnerTest, InputsWithoutANameAreNamedByTheirPosition) {
    addInput(holder, "double", Var(1.0));
    addInput(holder, "double", Var(2.0));
    addInput(holder, "int", Var(3))->setInstanceName("");
    addInput(holder, "double3", Var(num3<double>{1, 2, 3}), "p");
    EXPECT_EQ(describe(evaluate("[n0, n1, this['2'], p.z].join()")), "string \"1,2,3,3\"");
}

TEST_F(ExpressionRunnerTest, NumericExpressionsReadNumberedGlobals) {
    v8::Isolate::Scope isolateScope(runtime.isolate());
    v8::HandleScope scope(runtime.isolate());
    EXPECT_EQ(orrery::calculateNumericExpression(runtime.isolate(), runtime.context(), "n0 * n1 + 1", {2, 3}),
              7.0);
    log.clear();
    EXPECT_EQ(orrery::calculateNumericExpression(runtime.isolate(), runtime.context(), "throw 'x'", {}), 0.0);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"JavaScript Error: x."});
    EXPECT_EQ(log.lines()[0].level, spdlog::level::warn);
}

TEST_F(ExpressionRunnerTest, VisibleAncestorsSkipHiddenContainers) {
    NodeBase* layer = add("javaScript");
    NodeBase* folder = add("hiddenFolder");
    NodeBase* inner = add("hiddenFolder");
    NodeBase* leaf = add("jsmath");
    NodeBase* top = add("jsmath");
    graph->parentNode(folder, layer);
    graph->parentNode(inner, folder);
    graph->parentNode(leaf, inner);
    EXPECT_EQ(orrery::findVisibleAncestor(leaf), layer);
    EXPECT_EQ(orrery::findVisibleAncestor(folder), folder);
    EXPECT_EQ(orrery::findVisibleAncestor(top), top);
    EXPECT_EQ(orrery::findVisibleAncestor(layer), layer);
    EXPECT_EQ(orrery::findVisibleAncestor(nullptr), nullptr);
    EXPECT_TRUE(orrery::isHiddenContainer(folder));
    EXPECT_FALSE(orrery::isHiddenContainer(layer));

    orrery::setNiceName(layer, "Layer");
    EXPECT_EQ(describe(evaluate("[ctx.attributeId, ctx.layerId, ctx.niceName].join()",
                                leaf->getNodeAttribute("expression"))),
              "string \"expression," + layer->getId() + ",Layer\"");
}

TEST_F(ExpressionRunnerTest, AssetInputsGiveTheirTableOrText) {
    NodeClassRegistry::Default()->setCreator("asset", [] { return std::make_unique<AssetNode>(); });
    loadDefinitions({});
    const auto assetNode = [&](std::unique_ptr<AssetData> data) {
        auto* node = static_cast<AssetNode*>(add("asset"));
        assets.push_back(std::make_unique<HeldAsset>(std::move(data)));
        node->updateAsset(assets.back().get());
        return node;
    };
    auto table = std::make_unique<CsvAsset>();
    std::istringstream csv("name,size\na,1\nb,2\n");
    table->parseCSV(csv);
    AssetNode* tableNode = assetNode(std::move(table));
    AssetNode* emptyTable = assetNode(std::make_unique<CsvAsset>());
    auto text = std::make_unique<TextAsset>();
    text->text = "plain";
    AssetNode* textNode = assetNode(std::move(text));
    auto json = std::make_unique<TextAsset>();
    json->text = "{\"a\": [1, 2]}";
    json->isJson = true;
    AssetNode* jsonNode = assetNode(std::move(json));

    EXPECT_EQ(orrery::getCsvAsset(AssetId{emptyTable, {}}), emptyTable->asset()->getData());
    EXPECT_EQ(orrery::getTextAsset(AssetId{emptyTable, {}}), nullptr);
    EXPECT_EQ(orrery::getCsvAsset(AssetId{holder, {}}), nullptr);
    EXPECT_EQ(orrery::getCsvAsset(AssetId{}), nullptr);

    addInput(holder, "assetId", Var(AssetId{tableNode, {}}), "table");
    addInput(holder, "assetId", Var(AssetId{emptyTable, {}}), "empty");
    addInput(holder, "assetId", Var(AssetId{textNode, {}}), "plain");
    addInput(holder, "assetId", Var(AssetId{jsonNode, {}}), "data");
    addInput(holder, "assetId", Var(AssetId{holder, {}}), "none");
    EXPECT_EQ(evaluate("[JSON.stringify(table), typeof empty, plain, data.a[1], typeof none].join('|')")
                  .as<std::string>(),
              "{\"name\":{\"max\":0,\"min\":0,\"rows\":[\"a\",\"b\"]},\"size\":{\"max\":2,\"min\":1,\"rows\":"
              "[\"1\","
              "\"2\"]}}|undefined|plain|2|undefined");
    tableNode->didUnmount();
    EXPECT_EQ(orrery::getCsvAsset(AssetId{tableNode, {}}), nullptr);
}

} // namespace
