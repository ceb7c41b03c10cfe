#include "core/geometry/PolyMesh.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/script/evaluation/TransformQueries.h"
#include "core/script/nodes/JavaScriptParticleModifier.h"
#include "core/script/nodes/JavaScriptShape.h"
#include "tests/core/nodes/NodeTestSupport.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Scripted nodes among the layers of a composition: shapes, deformers, transforms and particle modifiers.
class ScriptedLayersTest : public orrery::test::NodeGraphTest {
protected:
    ScriptedLayersTest() {
        orrery::test::ensureScriptEngine();
        orrery::bindNodeTypesAndClasses(nullptr, nullptr);
    }

    NodeBase* script(const std::string& type, const std::string& expression, NodeBase* parent = nullptr) {
        NodeBase* node = add(type, parent);
        node->setAttr("expression", Var(expression));
        return node;
    }

    // The script's output pulled as a number, as a numeric attribute connected to it pulls it.
    double number(NodeBase* node) {
        Var value(0.0);
        const InputManager manager(node->getNodeAttribute("out"), nullptr, true);
        manager.pullAttr(node->getNodeAttribute("out"), value);
        return value.as<double>();
    }

    orrery::Path square() {
        orrery::Path path;
        path.addRect(0, 0, 10, 10);
        return path;
    }
};

TEST_F(ScriptedLayersTest, ScriptedShapesRunTheirMeshThroughTheirDeformers) {
    auto* comp = add<CompNode>("compNode");
    auto* shape = add<JavaScriptShape>("javaScriptShape", comp);
    EXPECT_TRUE(meshOf(shape, "polyMesh").geometry()->empty());

    shape->setAttr("generator", Var(PolyMesh(square())));
    NodeBase* deformer =
        script("javaScriptDeformer", "def.setPoints(def.getPoints().map(p => ({x: p.x + 10, y: p.y * 2})))");
    appendConnected(deformer, shape, "deformers");
    orrery::Rect bounds = meshOf(shape, "polyMesh").geometry()->boundingRect();
    EXPECT_EQ(bounds.position.x, 10);
    EXPECT_EQ(bounds.size.y, 20);

    deformer->setAttr("on", Var(false));
    bounds = meshOf(shape, "polyMesh").geometry()->boundingRect();
    EXPECT_EQ(bounds.position.x, 0);

    NodeBase* generator = add("javaScript");
    auto* driven = add<JavaScriptShape>("javaScriptShape", comp);
    connect(generator, "out", driven, "generator");
    generator->setAttr("expression",
                       Var(std::string("var p = new orrery.Path(); p.addEllipse(0, 0, 20, 10); p")));
    EXPECT_EQ(meshOf(driven, "polyMesh").geometry()->pointCount(), 13);
}

TEST_F(ScriptedLayersTest, ContextObjectsGiveTheTransformOfTheLayerAskingUnlessItDependsOnTheScript) {
    auto* comp = add<CompNode>("compNode");
    auto* shape = rectangle(4, 4, comp);
    shape->setAttr("position", Var(num3<double>{5, 6, 0}));
    NodeBase* opacity =
        script("javaScript", "ctx.transformationMatrix() === null ? 10 : 20 + "
                             "(ctx.globalTransformationMatrix().constructor.name == 'Matrix')");
    connect(opacity, "out", shape, "opacity");
    EXPECT_EQ(shape->getAttr("opacity").as<double>(), 21);

    NodeBase* spin = script("javaScript", "ctx.transformationMatrix() === null ? 30 : 60");
    connect(spin, "out", shape, "rotation.z");
    EXPECT_EQ(shape->getAttr("rotation").as<num3<double>>().z, 30);

    InputManager outer(shape->getNodeAttribute("opacity"), nullptr, true);
    InputManager inner(opacity->getNodeAttribute("out"), &outer, true);
    const std::optional<SkMatrix> local = getContextTransform(&inner);
    const std::optional<SkMatrix> global = getContextGlobalTransform(&inner);
    ASSERT_TRUE(local && global);
    EXPECT_EQ(global->getTranslateX(), 5);
    EXPECT_EQ(global->getTranslateY(), 6);
    EXPECT_FALSE(getContextGlobalTransform(&outer));
}

TEST_F(ScriptedLayersTest, LayerInputsGiveThePlacementAndOutlineOfTheConnectedLayer) {
    auto* comp = add<CompNode>("compNode");
    auto* shape = rectangle(4, 4, comp);
    shape->setAttr("position", Var(num3<double>{5, 6, 0}));
    NodeBase* reader = script("javaScript", "n0.hasInput ? n0.layer.position.x + n0.layer.position.y * 10 + "
                                            "n0.path.pointCount() * 100 + n0.mesh.count() * 1000 : -1");
    reader->getNodeAttribute("array")->insertDynamicAttribute(0, "nodeId");
    EXPECT_EQ(number(reader), -1);
    connect(shape, "id", reader, "array.0");
    EXPECT_EQ(number(reader), 1465);
}

TEST_F(ScriptedLayersTest, ScriptedModifiersChangeTheParticlesTheyAffect) {
    auto* modifier = add<JavaScriptParticleModifier>("javaScriptModifier");
    modifier->setAttr("expression",
                      Var(std::string("for (const p of particles) p.mass = p.strength * time;")));
    modifier->setAttr("strength", Var(50.0));
    modifier->setAttr("time", Var(4));
    EXPECT_TRUE(modifier->hasOutline());
    EXPECT_TRUE(modifier->outline().empty());
    const auto modify = [&](const char* output) {
        ParticlePoolData pool;
        pool.particles.resize(3);
        pool.particles[0].alive = true;
        pool.particles[1].alive = true;
        pool.particles[1].emitterIndex = 2;
        Var value(pool);
        InputManager manager(modifier->getNodeAttribute(output), nullptr, true);
        manager.pullAttr(modifier->getNodeAttribute(output), value);
        const ParticlePoolData& result = value.as<ParticlePoolData>();
        return std::to_string(result.particles[0].mass) + " " + std::to_string(result.particles[1].mass) +
               " " + std::to_string(result.particles[2].mass);
    };
    EXPECT_EQ(modify("out"), "2.000000 2.000000 1.000000");
    EXPECT_EQ(modify("polyMesh"), "1.000000 1.000000 1.000000");
    modifier->setAttr("affectOnly", Var(true));
    modifier->setAttr("affectId", Var(2));
    EXPECT_EQ(modify("out"), "1.000000 2.000000 1.000000");
    modifier->setAttr("strength", Var(0.0));
    EXPECT_EQ(modify("out"), "1.000000 1.000000 1.000000");
    modifier->setAttr("strength", Var(50.0));
    modifier->setAttr("enabled", Var(false));
    EXPECT_EQ(modify("out"), "1.000000 1.000000 1.000000");

    modifier->setAttr("enabled", Var(true));
    modifier->setAttr("affectOnly", Var(false));
    NodeBase* falloff = add("testFalloff");
    falloff->setAttr("out", Var(std::vector<double>{0.25, 0.75}));
    appendConnected(falloff, modifier, "falloffs", "falloff");
    EXPECT_EQ(modify("out"), "0.500000 1.500000 1.000000");
}

} // namespace
