#include "core/values/handlers/MeshHandlers.h"
#include "include/core/SkPath.h"
#include "tests/core/values/handlers/JsonFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;
using orrery::test::readInto;
using orrery::test::valueFixture;

const VarHandler& meshHandler() {
    return *handlerForType<PolyMesh>();
}

// The raw segments as text: "M0,0 L10,0 Z".
std::string segments(const PolyMesh& mesh) {
    std::ostringstream out;
    SkPath::RawIter iter(mesh.geometry()->path);
    SkPoint p[4];
    const auto point = [&out](const SkPoint& at) { out << at.fX << ',' << at.fY; };
    for (auto verb = iter.next(p); verb != SkPath::kDone_Verb; verb = iter.next(p)) {
        if (out.tellp() > 0)
            out << ' ';
        switch (verb) {
        case SkPath::kMove_Verb:
            out << 'M';
            point(p[0]);
            break;
        case SkPath::kLine_Verb:
            out << 'L';
            point(p[1]);
            break;
        case SkPath::kQuad_Verb:
            out << 'Q';
            point(p[1]);
            out << ' ';
            point(p[2]);
            break;
        case SkPath::kCubic_Verb:
            out << 'C';
            point(p[1]);
            out << ' ';
            point(p[2]);
            out << ' ';
            point(p[3]);
            break;
        case SkPath::kClose_Verb:
            out << 'Z';
            break;
        default:
            out << '?';
            break;
        }
    }
    return out.str();
}

int fillRule(const PolyMesh& mesh) {
    return static_cast<int>(mesh.geometry()->fillRule());
}

PolyMesh twoChildren() {
    orrery::Path triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({10, 0});
    triangle.lineTo({0, 10});
    triangle.close();
    orrery::Path curves;
    curves.moveTo({1, 2});
    curves.quadTo({3, 4}, {5, 6});
    curves.cubicTo({7, 8}, {9, 10}, {11, 12});
    curves.setFillRule(SkPathFillType::kEvenOdd);
    orrery::Path line;
    line.moveTo({0, 0});
    line.lineTo({0.5, 0.25});

    PolyMesh root(line);
    root.stroke = Stroke();
    root.stroke->width = 2.0;
    PolyMesh first(triangle);
    first.fill = VectorFill(Color{0xffff0000u});
    PolyMesh second(curves);
    second.fill = VectorFill(Color{0xff0000ffu});
    second.fill->alpha = 0.5;
    root.addSubmesh(first);
    root.addSubmesh(second);
    return root;
}

TEST(MeshEncoding, WritesTheStoredDocuments) {
    PolyMesh nested;
    PolyMesh first;
    first.geometry()->setFillRule(SkPathFillType::kEvenOdd);
    PolyMesh grandchild;
    grandchild.geometry()->setFillRule(SkPathFillType::kInverseEvenOdd);
    first.addSubmesh(grandchild);
    PolyMesh second;
    second.geometry()->setFillRule(SkPathFillType::kInverseWinding);
    nested.addSubmesh(first);
    nested.addSubmesh(second);

    const struct {
        const char* name;
        PolyMesh mesh;
        const char* fixture;
    } cases[] = {
        {"empty mesh", PolyMesh(), "mesh/empty.json"},
        {"two children with fills under a stroked root", twoChildren(), "mesh/two-children.json"},
        {"children before their parent", nested, "mesh/nested.json"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(meshHandler().serialize(Var(test.mesh)).dump(), valueFixture(test.fixture).dump());
    }
}

TEST(MeshEncoding, ReadRestoresTheRootAndItsChildren) {
    const PolyMesh mesh = readInto<PolyMesh>(valueFixture("mesh/two-children.json"));
    EXPECT_EQ(segments(mesh), "M0,0 L0.5,0.25");
    EXPECT_FALSE(mesh.fill);
    ASSERT_TRUE(mesh.stroke);
    EXPECT_DOUBLE_EQ(mesh.stroke->width, 2.0);
    ASSERT_EQ(mesh.submeshes.size(), 2u);

    const PolyMesh& first = mesh.submeshes[0];
    EXPECT_EQ(segments(first), "M0,0 L10,0 L0,10 Z");
    ASSERT_TRUE(first.fill);
    EXPECT_EQ(first.fill->color, Color{0xffff0000u});
    EXPECT_FALSE(first.stroke);

    const PolyMesh& second = mesh.submeshes[1];
    EXPECT_EQ(segments(second), "M1,2 Q3,4 5,6 C7,8 9,10 11,12");
    EXPECT_EQ(fillRule(second), 1);
    ASSERT_TRUE(second.fill);
    EXPECT_DOUBLE_EQ(second.fill->alpha, 0.5);
    EXPECT_TRUE(second.submeshes.empty());
}

TEST(MeshEncoding, TreeShapesOnReading) {
    json reversed = valueFixture("mesh/nested.json");
    std::reverse(reversed["meshes"].begin(), reversed["meshes"].end());
    json duplicate = valueFixture("mesh/nested.json");
    duplicate["meshes"].push_back({{"address", {1, 0}}, {"fillType", 0}, {"path", nullptr}});
    const auto nestedTree = [](const PolyMesh& mesh) {
        EXPECT_EQ(fillRule(mesh), 0);
        ASSERT_EQ(mesh.submeshes.size(), 2u);
        EXPECT_EQ(fillRule(mesh.submeshes[0]), 1);
        ASSERT_EQ(mesh.submeshes[0].submeshes.size(), 1u);
        EXPECT_EQ(fillRule(mesh.submeshes[0].submeshes[0]), 3);
        EXPECT_EQ(fillRule(mesh.submeshes[1]), 2);
    };
    const struct {
        const char* name;
        json document;
        std::function<void(const PolyMesh&)> check;
    } cases[] = {
        {"a lone empty root is the target itself", valueFixture("mesh/empty.json"),
         [](const PolyMesh& m) {
             EXPECT_EQ(segments(m), "");
             EXPECT_TRUE(m.submeshes.empty());
             EXPECT_FALSE(m.fill);
             EXPECT_FALSE(m.stroke);
         }},
        {"nested tree", valueFixture("mesh/nested.json"), nestedTree},
        {"entries in any order", reversed, nestedTree},
        {"the first of two entries at one address stands", duplicate, nestedTree},
        {"an address past the children becomes the next child",
         {{"meshes", {{{"address", {5, 0}}, {"fillType", 1}, {"path", nullptr}}}}},
         [](const PolyMesh& m) {
             ASSERT_EQ(m.submeshes.size(), 1u);
             EXPECT_EQ(fillRule(m.submeshes[0]), 1);
         }},
        {"entries as object members, without an address skipped",
         {{"meshes",
           {{"b", {{"address", {0, 0}}, {"fillType", true}, {"path", nullptr}}},
            {"a", {{"fillType", 2}, {"path", nullptr}}}}}},
         [](const PolyMesh& m) {
             ASSERT_EQ(m.submeshes.size(), 1u);
             EXPECT_EQ(fillRule(m.submeshes[0]), 1);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.check(readInto<PolyMesh>(test.document));
    }
}

TEST(MeshEncoding, SegmentRecordsThatCannotBeUsedAreSkipped) {
    const json document = {{"meshes",
                            {{{"address", {0}},
                              {"fillType", 6},
                              {"path",
                               {{{"type", 0}, {"points", {{{"x", 1}}}}},
                                {{"type", 1}},
                                {{"type", true}, {"points", {{{"x", 4}, {"y", 4}}}}},
                                {{"points", {{{"x", 4}, {"y", 4}}}}},
                                "text",
                                {{"type", 2}, {"points", {{{"x", 4}, {"y", 4}}}}},
                                {{"type", 4}, {"points", {{"x", 4}}}},
                                {{"type", 3}, {"points", {{{"x", 4}, {"y", 4}}, {{"x", 5}, {"y", 5}}}}},
                                {{"type", 1}, {"points", {{2, 3}}}},
                                {{"type", 5}}}}}}}};
    const PolyMesh mesh = readInto<PolyMesh>(document);
    EXPECT_EQ(segments(mesh), "M1,0 L2,3 Z");
    EXPECT_EQ(mesh.geometry()->fillRule(), SkPathFillType::kInverseWinding);
}

TEST(MeshEncoding, CoordinatesKeepSinglePrecision) {
    orrery::Path path;
    path.moveTo({0.1, 0});
    const json written = meshHandler().serialize(Var(PolyMesh(path)));
    const json& x = written["meshes"][0]["path"][0]["points"][0]["x"];
    EXPECT_EQ(x.get<double>(), static_cast<double>(0.1f));
    EXPECT_EQ(readInto<PolyMesh>(written).geometry()->path.getPoint(0).fX, 0.1f);
}

TEST(MeshEncoding, ConicsAreStoredAsQuadratics) {
    orrery::Path circle;
    circle.addEllipse({0, 0}, {10, 10}, false);
    const json written = meshHandler().serialize(Var(PolyMesh(circle)));
    for (const json& record : written["meshes"][0]["path"])
        EXPECT_NE(record["type"], 3);
    const PolyMesh back = readInto<PolyMesh>(written);
    EXPECT_EQ(back.geometry()->path.getSegmentMasks() & SkPath::kConic_SegmentMask, 0u);
    const SkRect bounds = back.geometry()->path.getBounds();
    EXPECT_NEAR(bounds.fLeft, -10, 0.01);
    EXPECT_NEAR(bounds.fRight, 10, 0.01);
}

TEST(MeshEncoding, DocumentsWithoutMeshesAndFailedReadsLeaveTheTarget) {
    PolyMesh target(orrery::Path{});
    target.fill = VectorFill(Color{0xff00ff00u});
    target.addSubmesh(PolyMesh());
    const json ignored[] = {json::array(), json(3), json(), json{{"version", 1.0}}};
    for (const json& document : ignored) {
        SCOPED_TRACE(document.dump());
        const PolyMesh read_ = readInto<PolyMesh>(document, target);
        EXPECT_TRUE(read_.fill);
        EXPECT_EQ(read_.submeshes.size(), 1u);
    }

    const struct {
        const char* name;
        json document;
        const char* message;
    } errors[] = {
        {"entry that is not an object",
         {{"meshes", {valueFixture("mesh/empty.json")["meshes"][0], 3}}},
         "cannot use operator[] with a string argument with number"},
        {"address that is not an array",
         {{"meshes", {{{"address", "0"}}}}},
         "type must be array, but is string"},
        {"address index that is text",
         {{"meshes", {{{"address", {"0"}}}}}},
         "type must be number, but is string"},
        {"fill type that is text",
         {{"meshes", {{{"address", {0}}, {"fillType", "1"}}}}},
         "type must be number, but is string"},
        {"fill of the wrong shape",
         {{"meshes", {{{"address", {0}}, {"fill", {{"alpha", "1"}}}}}}},
         "type must be number, but is string"},
    };
    for (const auto& test : errors) {
        SCOPED_TRACE(test.name);
        PolyMesh kept = target;
        Var value(&kept);
        try {
            meshHandler().deserialize(test.document, value);
            ADD_FAILURE() << "no error";
        } catch (const json::type_error& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(kept.fill->color, Color{0xff00ff00u});
        EXPECT_EQ(kept.submeshes.size(), 1u);
    }
}

TEST(MeshEncoding, ResetClearsTheMesh) {
    Var value(twoChildren());
    meshHandler().reset(value);
    const PolyMesh* mesh = value.as_ptr<PolyMesh>();
    EXPECT_EQ(segments(*mesh), "");
    EXPECT_TRUE(mesh->submeshes.empty());
    EXPECT_FALSE(mesh->stroke);
}

} // namespace
