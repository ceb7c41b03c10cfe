#include "core/script/MeshConversion.h"
#include "core/geometry/PolyMesh.h"
#include "core/script/api/JSCoreApi.h"
#include "core/script/api/JSMesh.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <v8-object.h>

#include <memory>
#include <optional>
#include <string>

namespace {

class MeshConversionTest : public orrery::test::ScriptTest {
protected:
    void SetUp() override {
        module = std::make_unique<orrery::JSCoreApi>(isolate);
        module->instantiateOrreryModule(context);
    }
    void TearDown() override { module.reset(); }

    std::optional<PolyMesh> convert(const std::string& script) {
        v8::Local<v8::Object> object = run(script).As<v8::Object>();
        return orrery::meshFromV8(isolate, object);
    }

    std::unique_ptr<orrery::JSCoreApi> module;
};

TEST_F(MeshConversionTest, ScriptPathsAndMeshesBecomeDrawables) {
    std::optional<PolyMesh> mesh = convert("new orrery.Path()");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->geometry()->empty());

    mesh = convert("var p = new orrery.Path(); p.addRect(0, 0, 10, 20); p");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->geometry()->pointCount(), 4);
    EXPECT_FALSE(mesh->fill);
    EXPECT_FALSE(mesh->stroke);

    mesh = convert("new orrery.Mesh()");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->geometry()->empty());
    EXPECT_TRUE(mesh->submeshes.empty());

    mesh = convert(
        "var m = new orrery.Mesh(); var s = new orrery.Material(); s.stroke = true; s.strokeWidth = 3;"
        "s.fillColor = 'nope'; s.strokeColor = '#ff0000'; m.addPath(p, s); m.addChildMesh(new orrery.Mesh());"
        "m");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->geometry()->pointCount(), 4);
    EXPECT_TRUE(mesh->submeshes.empty());
    ASSERT_TRUE(mesh->fill);
    EXPECT_EQ(mesh->fill->color.argb, 0xff000000u);
    ASSERT_TRUE(mesh->stroke);
    EXPECT_EQ(mesh->stroke->fill.color.argb, 0xffff0000u);
    EXPECT_EQ(mesh->stroke->width, 3);
    EXPECT_FALSE(mesh->stroke->trimEnabled);
    EXPECT_EQ(mesh->stroke->trim.end, 1);
    EXPECT_EQ(mesh->stroke->trim.travel, 1);

    mesh =
        convert("s.trim = true; s.trimStart = 0.25; s.trimTravel = 0.5; s.fill = false; m.addPath(p, s); m");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->geometry()->empty());
    EXPECT_FALSE(mesh->fill);
    EXPECT_FALSE(mesh->stroke);
    ASSERT_EQ(mesh->submeshes.size(), 2u);
    EXPECT_TRUE(mesh->submeshes[0].fill);
    ASSERT_TRUE(mesh->submeshes[1].stroke);
    EXPECT_FALSE(mesh->submeshes[1].fill);
    EXPECT_TRUE(mesh->submeshes[1].stroke->trimEnabled);
    EXPECT_EQ(mesh->submeshes[1].stroke->trim.start, 0.25);
    EXPECT_EQ(mesh->submeshes[1].stroke->trim.travel, 0.5);

    log.clear();
    EXPECT_FALSE(convert("({})"));
    EXPECT_FALSE(convert("class Mesh {}; new Mesh()"));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Object was not a Mesh.", "Object was not a Mesh."}));
}

TEST_F(MeshConversionTest, DrawablesBecomeScriptMeshes) {
    orrery::Path square;
    square.addRect(0, 0, 10, 10);
    PolyMesh mesh(square, Color(0xff336699u));
    mesh.fill->alpha = 0.5;
    std::unique_ptr<orrery::JSMesh> record = orrery::v8MeshFromPolyMesh(mesh);
    ASSERT_EQ(record->paths.size(), 1u);
    EXPECT_EQ(record->paths[0].material.fillColor, "FF336699");
    EXPECT_TRUE(record->paths[0].material.fill);
    EXPECT_FALSE(record->paths[0].material.stroke);
    EXPECT_EQ(record->paths[0].material.strokeColor, "#7a7a7a");
    EXPECT_EQ(record->paths[0].path.path.pointCount(), 4);

    PolyMesh tree;
    for (int i = 0; i < 2; ++i) {
        PolyMesh child;
        child.addSubmesh(PolyMesh());
        tree.addSubmesh(child);
    }
    record = orrery::v8MeshFromPolyMesh(tree);
    EXPECT_EQ(record->paths.size(), 1u);
    EXPECT_FALSE(record->paths[0].material.fill);
    EXPECT_EQ(record->paths[0].material.fillColor, "#191919");
    ASSERT_EQ(record->childMeshes.size(), 2u);
    EXPECT_EQ(record->childMeshes[1].paths.size(), 1u);
    EXPECT_EQ(record->childMeshes[1].childMeshes.size(), 1u);

    Stroke stroke;
    stroke.fill.color = Color(0xff00ff00u);
    stroke.width = 4;
    stroke.miterLimit = 2;
    stroke.trimEnabled = true;
    stroke.trim = {true, 0.1, 0.9, 0.3};
    mesh.stroke = stroke;
    mesh.addSubmesh(PolyMesh(square));
    v8::Local<v8::Object> wrapped = module->createMeshObj(orrery::v8MeshFromPolyMesh(mesh).get());
    const std::optional<PolyMesh> back = orrery::meshFromV8(isolate, wrapped);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->geometry()->pointCount(), 4);
    EXPECT_EQ(back->fill->color.argb, 0xff336699u);
    EXPECT_EQ(back->fill->alpha, 1.0);
    EXPECT_EQ(back->stroke->fill.color.argb, 0xff00ff00u);
    EXPECT_EQ(back->stroke->width, 4);
    EXPECT_EQ(back->stroke->miterLimit, 10);
    EXPECT_TRUE(back->stroke->trim.reversed);
    EXPECT_EQ(back->stroke->trim.start, 0.1);
    EXPECT_EQ(back->stroke->trim.end, 0.9);
    EXPECT_EQ(back->stroke->trim.travel, 0.3);
    EXPECT_TRUE(back->submeshes.empty());
}

} // namespace
