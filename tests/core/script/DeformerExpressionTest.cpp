#include "core/script/DeformerExpression.h"
#include "core/geometry/PolyMesh.h"
#include "core/script/JSNodeRuntime.h"
#include "core/script/MeshConversion.h"
#include "tests/core/script/ScriptNodeSupport.h"

#include <gtest/gtest.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-json.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <string>
#include <vector>

namespace {

PolyMesh rectangle(double x1, double y1, double x2, double y2) {
    orrery::Path path;
    path.addRect(x1, y1, x2, y2);
    return PolyMesh(path);
}

// A root with an empty path and two 4-point children.
PolyMesh group() {
    PolyMesh root;
    root.addSubmesh(rectangle(0, 0, 1, 1));
    root.addSubmesh(rectangle(10, 10, 11, 11));
    return root;
}

class DeformerExpressionTest : public orrery::test::ScriptNodeTest {
protected:
    void SetUp() override {
        runtime.init({"def"});
        holder = add("javaScript");
    }

    // Runs the deformer script on the mesh and returns the global "result" as JSON text.
    std::string deform(const std::string& script, PolyMesh& mesh, orrery::JSNodeRuntime* in = nullptr) {
        orrery::JSNodeRuntime& used = in ? *in : runtime;
        InputManager manager(holder->getNodeAttribute("out"), nullptr, true);
        std::string result;
        used.evaluate(manager, [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                                   orrery::JSLayerContextData::Table& stored, orrery::JSCoreApi& module) {
            orrery::calculateDeformerExpression(isolate, context, "var result; " + script, {}, manager, mesh,
                                                stored, module);
            v8::Context::Scope scope(context);
            v8::Local<v8::Value> value = context->Global()
                                             ->Get(context, v8::String::NewFromUtf8Literal(isolate, "result"))
                                             .ToLocalChecked();
            result = orrery::v8ToJsonString(isolate, value);
        });
        return result;
    }

    // The text a call throws, or "no throw".
    std::string thrown(const std::string& call, PolyMesh& mesh) {
        return deform(
            "try { " + call + "; result = 'no throw'; } catch (e) { result = typeof e + ': ' + e; }", mesh);
    }

    orrery::JSNodeRuntime runtime;
    NodeBase* holder = nullptr;
};

TEST_F(DeformerExpressionTest, PointsTravelMeshByMeshInPostOrder) {
    PolyMesh single = rectangle(10, 5, 30, 45);
    EXPECT_EQ(deform("result = [def.meshDepth, def.getPoints()]", single),
              "[0,[{\"x\":10,\"y\":5},{\"x\":30,\"y\":5},{\"x\":30,\"y\":45},{\"x\":10,\"y\":45}]]");
    EXPECT_EQ(deform("result = def.getBoundingBox()", single),
              "{\"x\":10,\"y\":5,\"width\":20,\"height\":40,\"centre\":{\"x\":20,\"y\":25},\"left\":10,"
              "\"right\":30,"
              "\"top\":45,\"bottom\":5}");
    log.clear();
    deform("def.setPoints(def.getPoints())", single);
    EXPECT_EQ(single.geometry()->pointAt(2).x, 30);
    EXPECT_TRUE(log.lines().empty());

    PolyMesh tree = group();
    EXPECT_EQ(deform("result = [def.meshDepth, def.getPoints().length, def.getPoints()[4].x]", tree),
              "[1,8,10]");
    log.clear();
    deform("def.setPoints(def.getPoints().map(p => ({x: p.x + 1, y: p.y})))", tree);
    EXPECT_EQ(tree.submeshes[0].geometry()->pointAt(0).x, 1);
    EXPECT_EQ(tree.submeshes[1].geometry()->pointAt(3).x, 11);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{
                  "JavaScript Deformer: Attempting to set point positions on a non existent mesh."});

    struct Case {
        std::string points;
        double firstX;
        double lastY;
        size_t errors;
    };
    const Case cases[] = {
        {"[{x: 5, y: 6}, {x: 7}, {x: 1, y: 1}, {x: 1, y: 1}, {}, {}, {}, {}, {}, {}, {}]", 5, 0, 0},
        {"[{x: 5, y: 6}, {x: 7, y: 8}]", 5, 11, 2},
        {"[{x: 5, y: 6}, 'stop', {x: 1, y: 1}]", 5, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        PolyMesh mesh = group();
        log.clear();
        deform("def.setPoints(" + c.points + ")", mesh);
        EXPECT_EQ(mesh.submeshes[0].geometry()->pointAt(0).x, c.firstX);
        EXPECT_EQ(mesh.submeshes[1].geometry()->pointAt(3).y, c.lastY);
        EXPECT_EQ(log.lines().size(), c.errors);
    }
    EXPECT_EQ(thrown("def.setPoints()", tree), "\"string: Expected a points argument.\"");
    EXPECT_EQ(thrown("def.setPoints(5)", tree), "\"string: Expected a points argument.\"");
}

TEST_F(DeformerExpressionTest, LevelsAndMeshesAreAddressedByDepthAndIndex) {
    PolyMesh single = rectangle(0, 0, 1, 1);
    EXPECT_EQ(deform("result = [def.meshCountAtDepth(0), def.meshCountAtDepth(1), def.meshCountAtDepth(-1), "
                     "def.highestDepthWithPath()]",
                     single),
              "[1,0,0,0]");
    EXPECT_EQ(thrown("def.meshCountAtDepth(0, 1)", single),
              "\"string: Expected a 'depth' integer argument\"");
    EXPECT_EQ(thrown("def.getMeshesAtDepth(1.5)", single),
              "\"string: Expected an integer as the first argument\"");
    PolyMesh empty;
    EXPECT_EQ(deform("result = def.highestDepthWithPath()", empty), "-1");

    PolyMesh tree;
    PolyMesh first;
    first.addSubmesh(rectangle(0, 0, 1, 1));
    first.addSubmesh(rectangle(0, 0, 2, 2));
    PolyMesh second;
    second.addSubmesh(rectangle(0, 0, 3, 3));
    tree.addSubmesh(first);
    tree.addSubmesh(second);
    EXPECT_EQ(deform("result = [def.meshDepth, def.meshCountAtDepth(1.5), def.highestDepthWithPath(), "
                     "def.getMeshesAtDepth(2).length, def.getMeshAtDepthAtIndex(2, 3)]",
                     tree),
              "[2,2,2,3,null]");
    EXPECT_EQ(
        deform("var m = def.getMeshAtDepthAtIndex(2, 2); result = [m.constructor.name, m.count()]", tree),
        "[\"Mesh\",1]");
    const struct {
        std::string call;
        std::string thrown;
    } refusals[] = {
        {"def.setMeshesAtDepth(1)", "Expected an integer for depth and an array of meshes as arguments"},
        {"def.getMeshAtDepthAtIndex(1)", "Expected two integer arguments for depth and index"},
        {"def.setMeshAtDepthAtIndex(1, 0, 5)", "Expected two integers and an object as arguments"},
        {"def.setTransformAtDepthAtIndex(1, 0)", "Expected two integers (depth, index) and an object "
                                                 "(position) as arguments. Rotation and scale are optional "
                                                 "arguements."},
        {"def.clearTransformAtDepthAtIndex(1, 0.5)", "Expected two integer arguments (for level and index)."},
        {"def.centrePivotAtDepthAtIndex('1', 0)", "Expected two integer arguments (for depth and index)."},
        {"def.setMaterialAtDepthAtIndex(1, 0)",
         "Expected two integers and an object as arguments (depth, index and material object)."},
        {"def.setMaterialAtDepthAtIndex(1, 0, {fill: false})", "failed to unwrap C++ object"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.call);
        EXPECT_EQ(thrown(refusal.call, tree), "\"string: " + refusal.thrown + "\"");
    }
}

TEST_F(DeformerExpressionTest, MeshesAreReplacedTransformedAndRestyled) {
    PolyMesh root = rectangle(0, 0, 1, 1);
    root.fill = VectorFill(Color(0xff0000ffu));
    deform("var m = new orrery.Mesh(); var p = new orrery.Path(); p.addRect(0, 0, 5, 5); var s = new "
           "orrery.Material();"
           "s.fill = false; m.addPath(p, s); m.addPath(p, s); def.setMeshesAtDepth(0, [m])",
           root);
    EXPECT_TRUE(root.geometry()->empty());
    EXPECT_EQ(root.submeshes.size(), 2u);
    ASSERT_TRUE(root.fill);
    deform("def.setMeshAtDepthAtIndex(0, 0, m)", root);
    EXPECT_FALSE(root.fill);
    EXPECT_EQ(root.submeshes.size(), 4u);

    log.clear();
    deform("def.setMeshAtDepthAtIndex(0, 1, m); def.setMeshAtDepthAtIndex(1, 0, {});"
           "def.setTransformAtDepthAtIndex(3, 0, {}); def.setMaterialAtDepthAtIndex(1, 5, new "
           "orrery.Material())",
           root);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "No mesh was found to replace at this location, level: 0, index: 1",
                               "Object was not a Mesh.", "Failed to set Mesh.",
                               "No mesh was found to transform at this location, level: 3, index: 0",
                               "No material was found to replace at this location, level: 1, index: 5"}));

    PolyMesh tree;
    tree.addSubmesh(rectangle(0, 0, 1, 1));
    deform("def.setTransformAtDepthAtIndex(1, 0, {x: 10}); def.setTransformAtDepthAtIndex(1, 0, {x: 10})",
           tree);
    EXPECT_EQ(tree.submeshes[0].transform().getTranslateX(), 20);
    EXPECT_EQ(tree.submeshes[0].geometry()->pointAt(0).x, 20);
    deform("def.clearTransformAtDepthAtIndex(1, 0); def.setTransformAtDepthAtIndex(1, 0, {x: 0, y: 0}, 90, "
           "{x: 2})",
           tree);
    const SkPoint mapped = tree.submeshes[0].transform().mapXY(1, 1);
    EXPECT_NEAR(mapped.x(), -1, 1e-6);
    EXPECT_NEAR(mapped.y(), 2, 1e-6);

    PolyMesh pivot = rectangle(100, 50, 300, 150);
    deform("def.centrePivotAtDepthAtIndex(0, 0)", pivot);
    EXPECT_EQ(pivot.transform().getTranslateX(), 100);
    EXPECT_EQ(pivot.transform().getTranslateY(), 50);
    EXPECT_EQ(pivot.geometry()->pointAt(0).x, 100);
    EXPECT_EQ(pivot.geometry()->pointAt(2).y, 150);

    PolyMesh styled = rectangle(0, 0, 1, 1);
    deform("var s = new orrery.Material(); s.fillColor = 'not a colour'; s.stroke = true; s.strokeWidth = 2;"
           "def.setMaterialAtDepthAtIndex(0, 0, s)",
           styled);
    ASSERT_TRUE(styled.fill);
    EXPECT_EQ(styled.fill->color.argb, 0xff000000u);
    ASSERT_TRUE(styled.stroke);
    EXPECT_EQ(styled.stroke->width, 2);
    deform("s.fill = false; s.stroke = false; def.setMaterialAtDepthAtIndex(0, 0, s)", styled);
    EXPECT_FALSE(styled.fill);
    EXPECT_FALSE(styled.stroke);
}

TEST_F(DeformerExpressionTest, ScriptsWithoutTheModulesOrThatFailAreReported) {
    orrery::JSNodeRuntime plain;
    plain.init({});
    PolyMesh mesh = rectangle(0, 0, 1, 1);
    log.clear();
    deform("result = 1", mesh, &plain);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Missing Def Module. Aborting JavaScript."});
    log.clear();
    deform("def.setPoints([{x: 9, y: 9}]); throw 'late'", mesh);
    EXPECT_EQ(mesh.geometry()->pointAt(0).x, 9);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"JavaScript Error: undefined:1: late:<br>var result; "
                                                    "def.setPoints([{x: 9, y: 9}]); throw 'late'<br>"
                                                    "-------------------------------------------^"});
    log.clear();
    deform("def.setPoints(", mesh);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Script compilation failed: SyntaxError: Unexpected end of input"});
}

} // namespace
