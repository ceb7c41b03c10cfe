#include "core/values/handlers/AnimationHandlers.h"
#include "core/values/handlers/PathHandlers.h"
#include "tests/core/values/handlers/JsonFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::PathFrame;
using orrery::editable::Point;
using orrery::test::failedRead;
using orrery::test::readInPlace;
using orrery::test::readInto;
using orrery::test::valueFixture;
using orrery::test::written;

void append(BasePath& path, uint32_t type, num2<double> pt, num2<double> out = {}, num2<double> in = {},
            bool locked = true, bool weightLocked = true) {
    BasePath::Entry entry;
    entry.type = type;
    entry.pt = pt;
    entry.out = out;
    entry.in = in;
    entry.posLocked = locked;
    entry.weightLocked = weightLocked;
    path.entries.push_back(entry);
}

LegacyEditablePath closedTriangle() {
    LegacyEditablePath triangle;
    append(triangle.path, 0, {0, 0}, {0, 0}, {0, 0});
    append(triangle.path, 1, {10, 0}, {10, 0}, {10, 0});
    append(triangle.path, 1, {0, 10}, {0, 10}, {0, 10});
    append(triangle.path, 5, {});
    return triangle;
}

// "type x,y out in locked weightLocked" per entry.
std::vector<std::string> describe(const LegacyEditablePath& path) {
    std::vector<std::string> lines;
    for (const BasePath::Entry& e : path.rawPath().entries) {
        lines.push_back(std::to_string(e.type) + " " + std::to_string(e.pt.x) + "," + std::to_string(e.pt.y) +
                        " " + std::to_string(e.out.x) + "," + std::to_string(e.out.y) + " " +
                        std::to_string(e.in.x) + "," + std::to_string(e.in.y) + (e.posLocked ? " L" : " -") +
                        (e.weightLocked ? "W" : "-"));
    }
    return lines;
}

EditablePath twoContours() {
    Contour closed;
    closed.setClosed(true);
    closed.addPoint(Point(num2<double>{0, 0}));
    closed.addPoint(Point({10, 10}, {8, 10}, {12, 10}));
    Contour open;
    Point handleAtOrigin({5, 5}, {5, 5}, {0, 0});
    handleAtOrigin.setGradientLocked(false);
    handleAtOrigin.setWeightLocked(false);
    open.addPoint(handleAtOrigin);
    EditablePath path;
    path.addContour(closed);
    path.addContour(open);
    path.setFillType(SkPathFillType::kEvenOdd);
    return path;
}

std::vector<const Point*> pointsOf(const EditablePath& path) {
    std::vector<const Point*> points;
    for (const Contour& contour : path)
        for (const Point& point : contour)
            points.push_back(&point);
    return points;
}

TEST(LegacyPathEncoding, WritesTheStoredDocuments) {
    LegacyEditablePath curves;
    curves.path.fillType = SkPathFillType::kEvenOdd;
    append(curves.path, 0, {0, 0});
    append(curves.path, 2, {3, 4}, {1, 2});
    append(curves.path, 4, {9, 10.5}, {7, 8}, {5, 6}, false, true);
    append(curves.path, 6, {}, {}, {}, false, false);
    const struct {
        const char* name;
        LegacyEditablePath path;
        const char* fixture;
    } cases[] = {
        {"no entries", LegacyEditablePath(), "legacypath/empty.json"},
        {"closed triangle", closedTriangle(), "legacypath/closed-triangle.json"},
        {"curves and an entry of no kind", curves, "legacypath/curves.json"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(written(Var(test.path)), valueFixture(test.fixture).dump());
    }
}

TEST(LegacyPathEncoding, ReadAppendsEntriesAndKeepsTheFillType) {
    const struct {
        const char* name;
        json document;
        std::vector<std::string> entries;
    } cases[] = {
        {"no entries", valueFixture("legacypath/empty.json"), {}},
        {"closed triangle", valueFixture("legacypath/closed-triangle.json"), describe(closedTriangle())},
        {"curves; the record without a kind is skipped, flags kept on cubics only",
         valueFixture("legacypath/curves.json"),
         {"0 0.000000,0.000000 0.000000,0.000000 0.000000,0.000000 LW",
          "2 3.000000,4.000000 1.000000,2.000000 0.000000,0.000000 LW",
          "4 9.000000,10.500000 7.000000,8.000000 5.000000,6.000000 -W"}},
        {"cubic without a weight flag, line without points, close without points",
         json::parse(R"({"path": [
             {"type": 4, "bezierLocked": false, "points": [[1, 1], [2, 2], {"x": 3}]},
             {"type": 1, "bezierLocked": false},
             {"type": 5, "bezierLocked": false, "bezierWeightLocked": false}]})"),
         {"4 3.000000,0.000000 2.000000,2.000000 1.000000,1.000000 -W",
          "5 0.000000,0.000000 0.000000,0.000000 0.000000,0.000000 LW"}},
        {"too few points",
         json::parse(R"({"path": [{"type": 2, "bezierLocked": true, "points": [[1, 1]]}]})"),
         {}},
        {"no path member", json::parse(R"({"fillType": 1})"), {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const LegacyEditablePath path = readInto<LegacyEditablePath>(test.document);
        EXPECT_EQ(describe(path), test.entries);
        EXPECT_EQ(path.rawPath().fillType, SkPathFillType::kWinding);
    }

    LegacyEditablePath twice = closedTriangle();
    readInPlace(valueFixture("legacypath/closed-triangle.json"), twice);
    EXPECT_EQ(twice.rawPath().entries.size(), 8u);
    EXPECT_NE(twice.rawPath().entries[0].uid, twice.rawPath().entries[4].uid);
}

TEST(LegacyPathEncoding, WrongTypesRaiseTheLibraryErrorAfterTheEntriesBefore) {
    const struct {
        const char* name;
        const char* record;
        const char* message;
    } cases[] = {
        {"record that is not an object", "3", "cannot use operator[] with a string argument with number"},
        {"kind as text", R"({"type": "1", "points": []})", "type must be number, but is string"},
        {"lock as a number", R"({"type": 1, "bezierLocked": 1, "points": [[0, 0]]})",
         "type must be boolean, but is number"},
        {"points that are no array", R"({"type": 1, "bezierLocked": true, "points": {"x": 1}})",
         "cannot use operator[] with a numeric argument with object"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        json document = valueFixture("legacypath/closed-triangle.json");
        document["path"].insert(document["path"].begin() + 1, json::parse(test.record));
        LegacyEditablePath path;
        EXPECT_NE(failedRead(document, path).find(test.message), std::string::npos);
        EXPECT_EQ(path.rawPath().entries.size(), 1u);
    }
}

TEST(EditablePathEncoding, WritesTheStoredDocuments) {
    EditablePath onlyEmptyContours;
    onlyEmptyContours.addContour(Contour());
    onlyEmptyContours.setFillType(SkPathFillType::kEvenOdd);
    EXPECT_EQ(written(Var(onlyEmptyContours)), valueFixture("editablepath/empty.json").dump());
    EXPECT_EQ(written(Var(twoContours())), valueFixture("editablepath/two-contours.json").dump());
}

TEST(EditablePathEncoding, ReadRebuildsGeometryLocksAndHandlesUnderNewIds) {
    const EditablePath path = readInto<EditablePath>(valueFixture("editablepath/two-contours.json"));
    EXPECT_EQ(written(Var(path)), valueFixture("editablepath/two-contours.json").dump());
    EXPECT_EQ(path.fillType(), SkPathFillType::kEvenOdd);

    const std::vector<const Point*> points = pointsOf(path);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FALSE(points[0]->hasInHandle());
    EXPECT_TRUE(points[1]->hasInHandle());
    EXPECT_TRUE(points[1]->hasOutHandle());
    // A real handle at (0, 0) stays in use although the point lies elsewhere.
    EXPECT_FALSE(points[2]->hasInHandle());
    EXPECT_TRUE(points[2]->hasOutHandle());
    EXPECT_FALSE(points[2]->gradientLocked());
    EXPECT_FALSE(points[2]->weightLocked());

    const EditablePath original = twoContours();
    EditablePath twice = original;
    readInPlace(valueFixture("editablepath/two-contours.json"), twice);
    EXPECT_EQ(twice.contourCount(), 4u);
    std::set<uint32_t> contourIds;
    for (auto it = twice.begin(); it != twice.end(); ++it)
        contourIds.insert(*twice.contourUID(it));
    EXPECT_EQ(contourIds.size(), 4u);
}

TEST(EditablePathEncoding, ReadCases) {
    const auto contours = [](const EditablePath& path) {
        std::vector<size_t> sizes;
        for (const Contour& contour : path)
            sizes.push_back(contour.size());
        return sizes;
    };
    const char* point =
        R"({"gradientLocked": true, "weightLocked": true, "points": [[1, 1], [1, 1], [1, 1]]})";
    const auto doc = [](const std::string& text) { return json::parse(text); };
    const struct {
        const char* name;
        json document;
        std::vector<size_t> contours;
        SkPathFillType fillType;
    } cases[] = {
        {"no contours", valueFixture("editablepath/empty.json"), {}, SkPathFillType::kEvenOdd},
        {"contours as object members, points empty or a lone number",
         doc(R"({"fillType": 2, "contours": {"b": {"closed": true, "points": 3}, "a": {"closed": false, "points": [)" +
             std::string(point) + "]}}}"),
         {1, 0},
         SkPathFillType::kInverseWinding},
        {"points without locks or with too few coordinates are skipped",
         doc(R"({"fillType": true, "contours": [{"closed": false, "points": [)" + std::string(point) +
             R"(, {"gradientLocked": true, "points": [[0, 0], [0, 0], [0, 0]]},
                  {"gradientLocked": true, "weightLocked": true, "points": [[0, 0], [0, 0]]}]}]})"),
         {1},
         SkPathFillType::kEvenOdd},
        {"contour without its closed flag is skipped, version is not read",
         doc(R"({"fillType": 1, "version": 7, "contours": [{"points": []}, {"closed": true, "points": []}]})"),
         {0},
         SkPathFillType::kEvenOdd},
        {"fill type that names no fill rule",
         doc(R"({"fillType": 9, "contours": null})"),
         {},
         SkPathFillType::kWinding},
        {"no fill type",
         doc(R"({"contours": [{"closed": true, "points": []}]})"),
         {},
         SkPathFillType::kInverseEvenOdd},
        {"not an object", doc("[1]"), {}, SkPathFillType::kInverseEvenOdd},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EditablePath start;
        start.setFillType(SkPathFillType::kInverseEvenOdd);
        const EditablePath path = readInto(test.document, start);
        EXPECT_EQ(contours(path), test.contours);
        EXPECT_EQ(path.fillType(), test.fillType);
    }
}

TEST(EditablePathEncoding, WrongTypesRaiseTheLibraryError) {
    const struct {
        const char* name;
        const char* document;
        const char* message;
    } cases[] = {
        {"closed flag as a number", R"({"fillType": 0, "contours": [{"closed": 1, "points": []}]})",
         "type must be boolean, but is number"},
        {"contour that is not an object", R"({"fillType": 0, "contours": [3]})",
         "cannot use operator[] with a string argument with number"},
        {"point coordinates that are no array",
         R"({"fillType": 0, "contours": [{"closed": true, "points": [{"gradientLocked": true, "weightLocked": true, "points": 1}]}]})",
         "cannot use operator[] with a numeric argument with number"},
        {"lock as text",
         R"({"fillType": 0, "contours": [{"closed": true, "points": [{"gradientLocked": "yes", "weightLocked": true, "points": []}]}]})",
         "type must be boolean, but is string"},
        {"fill type as text", R"({"fillType": "1", "contours": null})", "type must be number, but is string"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EditablePath path;
        EXPECT_NE(failedRead(json::parse(test.document), path).find(test.message), std::string::npos);
    }
}

PathFrame frameWithPoint() {
    PathFrame frame;
    frame.key.numValue = 3.0;
    Contour contour;
    contour.addPoint(Point(num2<double>{1, 2}));
    frame.path.addContour(contour);
    return frame;
}

TEST(PathFrameEncoding, WritesTheStoredDocuments) {
    EXPECT_EQ(written(Var(frameWithPoint())), valueFixture("pathframe/frame.json").dump());

    LegacyPathFrame legacy;
    legacy.key.numValue = 3.0;
    append(legacy.path.path, 0, {1, 2}, {1, 2}, {1, 2});
    EXPECT_EQ(written(Var(legacy)), valueFixture("pathframe/legacy-frame.json").dump());
}

TEST(PathFrameEncoding, ReadReplacesPathAndKeyButKeepsTheFrameId) {
    PathFrame frame;
    frame.key.numValue = 99.0;
    frame.path = twoContours();
    const uint32_t id = frame.getUid();
    readInPlace(valueFixture("pathframe/frame.json"), frame);
    EXPECT_EQ(frame.getUid(), id);
    EXPECT_DOUBLE_EQ(frame.key.numValue, 3.0);
    EXPECT_EQ(frame.path.contourCount(), 1u);
    EXPECT_EQ(frame.path.pointCount(), 1u);

    readInPlace(valueFixture("pathframe/older-frame.json"), frame);
    EXPECT_DOUBLE_EQ(frame.key.numValue, 12.0);
    EXPECT_TRUE(frame.path.empty());
    EXPECT_EQ(frame.getUid(), id);

    readInPlace(json::parse(R"({"path": {"contours": null, "fillType": 0}})"), frame);
    EXPECT_DOUBLE_EQ(frame.key.numValue, 0.0);

    LegacyPathFrame legacy;
    legacy.key.numValue = 99.0;
    const uint32_t legacyId = legacy.key.uid;
    readInPlace(valueFixture("pathframe/legacy-frame.json"), legacy);
    EXPECT_EQ(legacy.key.uid, legacyId);
    EXPECT_DOUBLE_EQ(legacy.key.numValue, 3.0);
    ASSERT_EQ(legacy.path.rawPath().entries.size(), 1u);
    EXPECT_EQ(legacy.path.rawPath().entries[0].pt, (num2<double>{1, 2}));

    PathFrame kept = frameWithPoint();
    EXPECT_NE(failedRead(json::array(), kept).find("cannot use operator[] with a string argument with array"),
              std::string::npos);
    EXPECT_NE(failedRead(json::parse(R"({"path": {}, "frame": "1"})"), kept).find("type must be number"),
              std::string::npos);
    EXPECT_DOUBLE_EQ(kept.key.numValue, 3.0);
    EXPECT_EQ(kept.path.pointCount(), 1u);
}

TEST(PathFrameEncoding, ChildrenAreTheKeyRecordAndThePath) {
    const struct {
        const char* name;
        Var frame;
        const char* pathType;
        Var path;
        std::function<size_t(const Var&)> pathSize;
    } cases[] = {
        {"pathFrame2", Var(frameWithPoint()), "editablePath2", Var(twoContours()),
         [](const Var& v) { return v.as<PathFrame>().path.pointCount(); }},
        {"pathFrame", Var(LegacyPathFrame()), "editablePath", Var(closedTriangle()),
         [](const Var& v) { return v.as<LegacyPathFrame>().path.rawPath().entries.size(); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const VarHandler& handler = *test.frame.handler();
        Var frame = test.frame;
        EXPECT_EQ(handler.childCount(frame), 2u);
        EXPECT_EQ(handler.nameOfChild(0), "frameData");
        EXPECT_EQ(handler.nameOfChild(1), "path");
        EXPECT_EQ(handler.nameOfChild(2), "");
        EXPECT_EQ(handler.childType(0), "keyData");
        EXPECT_EQ(handler.childType(1), test.pathType);
        EXPECT_EQ(handler.childType(2), "");

        KeyData key(true);
        key.numValue = 42.0;
        Var keyChild(key);
        handler.childToParent(keyChild, frame, 0);
        Var pathChild = test.path;
        handler.childToParent(pathChild, frame, 1);
        handler.childToParent(keyChild, frame, 2);
        const size_t pathSize = test.pathSize(frame);
        EXPECT_EQ(pathSize, test.path.handler() == handlerForType<EditablePath>() ? 3u : 4u);

        Var keyOut(KeyData(true));
        handler.parentToChild(frame, keyOut, 0);
        EXPECT_DOUBLE_EQ(keyOut.as<KeyData>().numValue, 42.0);
        Var untouched(KeyData(true));
        handler.parentToChild(frame, untouched, 2);
        EXPECT_DOUBLE_EQ(untouched.as<KeyData>().numValue, 0.0);
        Var pathOut = test.path.handler()->makeDefault();
        handler.parentToChild(frame, pathOut, 1);
        EXPECT_EQ(handler.serialize(frame)["path"], pathOut.handler()->serialize(pathOut));
    }
}

} // namespace
