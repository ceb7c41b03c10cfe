#include "core/script/api/JSCoreApi.h"
#include "core/script/api/JSMesh.h"
#include "core/script/api/JSPath.h"
#include "core/script/api/JSPoint.h"
#include "core/script/api/JSPointCloud.h"
#include "core/script/binding/ClassInfo.h"
#include "core/script/binding/Convert.h"
#include "core/script/binding/IsolateRecord.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ScriptModuleTest : public orrery::test::ScriptTest {
protected:
    void SetUp() override {
        module = std::make_unique<orrery::JSCoreApi>(isolate);
        module->instantiateOrreryModule(context);
    }
    void TearDown() override { module.reset(); }

    // The text a script throws, or "no throw".
    std::string thrown(const std::string& source) {
        return text(run("(function() { try { " + source +
                        "; return 'no throw'; } catch (e) { return typeof e + ': ' + e; } })()"));
    }

    size_t liveObjects(const std::type_info& type) const {
        const orrery::binding::ClassInfo* info =
            orrery::binding::IsolateRecord::get(isolate)->findClass(type);
        return info ? info->instances.size() : 0;
    }

    std::unique_ptr<orrery::JSCoreApi> module;
};

TEST_F(ScriptModuleTest, ClassesCheckArgumentsAndThrowPlainStrings) {
    struct Case {
        std::string script;
        std::string thrown;
    };
    const Case cases[] = {
        {"new orrery.Point(1, 2)", "no throw"},
        {"new orrery.Point(1)", "string: argument count does not match function definition"},
        {"new orrery.Point('1', 2)", "string: expected Number, typeof=string"},
        {"new orrery.Path(1)", "string: argument count does not match function definition"},
        {"new orrery.Path().moveTo(0)", "string: argument count does not match function definition"},
        {"new orrery.Path().moveTo('a', 0)", "string: expected Number, typeof=string"},
        {"orrery.Path.prototype.moveTo.call({}, 0, 0)", "string: method called on null instance"},
        {"new orrery.PointCloud().append({x: 1, y: 2})", "string: failed to unwrap C++ object"},
        {"new orrery.PointCloud().append(5)", "string: expected Object, typeof=number"},
        {"new orrery.PointCloud().append(new orrery.Path())", "string: failed to unwrap C++ object"},
        {"new orrery.PointCloud().appendRotation(true)", "string: expected Number, typeof=boolean"},
        {"new orrery.PointCloud().points = [new orrery.Point(1, 2), 3]",
         "string: expected Object, typeof=number"},
        {"var m = new orrery.Material(); m.fill = 1", "string: expected Boolean, typeof=number"},
        {"var m = new orrery.Material(); m.fillColor = 1", "string: expected String, typeof=number"},
        {"new orrery.Mesh().addPath(new orrery.Path())",
         "string: argument count does not match function definition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(thrown(c.script), c.thrown);
    }
}

TEST_F(ScriptModuleTest, ObjectsBehaveAsTheirRecords) {
    EXPECT_EQ(text(run("var p = new orrery.Path(); [p.constructor.name, p.isClosed, delete "
                       "orrery.Path.prototype.isClosed].join()")),
              "Path,false,false");
    EXPECT_EQ(text(run("p.addEllipse(0, 0, 50, 20); [p.isClosed, p.pointCount()].join()")), "true,13");
    EXPECT_EQ(
        text(run("var m = new orrery.Material(); "
                 "[m.strokeColor, m.fillColor, m.fill, m.stroke, m.strokeWidth, m.trim, m.trimReversed, "
                 "m.trimTravel, m.trimStart, m.trimEnd, m.hasOwnProperty('fill')].join()")),
        "#7a7a7a,#191919,true,false,0,false,false,0,0,1,false");
    EXPECT_EQ(
        text(run("var c = new orrery.PointCloud(); c.append(new orrery.Point(1, 2)); c.appendRotation(90); "
                 "c.points = [new orrery.Point(3, 4), new orrery.Point(5, 6)]; c.points.length")),
        "2");
    const auto* cloud = orrery::binding::unwrapObject<orrery::JSPointCloud>(isolate, global("c"));
    ASSERT_EQ(cloud->points.size(), 2u);
    EXPECT_EQ(cloud->points[1].x, 5);
    ASSERT_EQ(cloud->normals.size(), 1u);
    EXPECT_NEAR(cloud->normals[0].x, 0.0, 1e-15);
    EXPECT_EQ(cloud->normals[0].y, 1.0);

    orrery::JSMesh mesh;
    mesh.addPath(orrery::JSPath(), orrery::JSMaterial());
    v8::Local<v8::Object> wrapped = module->createMeshObj(&mesh);
    mesh.paths.clear();
    ASSERT_FALSE(wrapped.IsEmpty());
    EXPECT_EQ(orrery::binding::unwrapObject<orrery::JSMesh>(isolate, wrapped)->paths.size(), 1u);
    EXPECT_EQ(text(wrapped->GetConstructorName()), "Mesh");
}

TEST_F(ScriptModuleTest, ScriptsOwnTheirObjectsUntilCollectedOrUnbound) {
    run("for (var i = 0; i < 100; ++i) new orrery.Point(i, i); 0");
    isolate->LowMemoryNotification();
    EXPECT_EQ(liveObjects(typeid(orrery::JSPoint)), 0u);

    run("var kept = new orrery.Path(); kept.moveTo(1, 1);");
    EXPECT_EQ(liveObjects(typeid(orrery::JSPath)), 1u);
    module.reset();
    EXPECT_EQ(liveObjects(typeid(orrery::JSPath)), 0u);
    EXPECT_EQ(thrown("kept.lineTo(2, 2)"), "string: method called on null instance");
}

TEST_F(ScriptModuleTest, OneModulePerIsolate) {
    log.clear();
    auto second = std::make_unique<orrery::JSCoreApi>(isolate);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::err);
    EXPECT_TRUE(log.lines()[0].text.starts_with("Point is already registered in isolate 0x"));
    second.reset();
    EXPECT_EQ(thrown("new orrery.Point(1, 2)"), "no throw");
    module.reset();
    EXPECT_EQ(thrown("new orrery.Point(1, 2)"), "string: class is not registered in this isolate");
    module = std::make_unique<orrery::JSCoreApi>(isolate);
    module->instantiateOrreryModule(context);
    EXPECT_EQ(thrown("new orrery.Point(1, 2)"), "no throw");
}

} // namespace
