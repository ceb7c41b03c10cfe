#include "tests/core/values/handlers/JsonFixture.h"
#include "tests/support/LogCapture.h"
#include "core/values/handlers/ListHandlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orrery::test::readInto;
using orrery::test::valueFixture;
using orrery::test::written;

using ListHandler = orrery::test::LogCaptureTest;

const VarHandler* intList() {
    return handlerForType<std::vector<int>>();
}

TEST_F(ListHandler, InsertChildAddsDefaultsUpToTheIndex) {
    const struct {
        const char* name;
        std::vector<int> start;
        size_t index;
        std::vector<int> expected;
    } cases[] = {
        {"into an empty list", {}, 0, {0}},
        {"at the front", {1, 2}, 0, {0, 1, 2}},
        {"in the middle", {1, 2}, 1, {1, 0, 2}},
        {"at the length appends", {1, 2}, 2, {1, 2, 0}},
        {"past the end grows the list", {1, 2}, 5, {1, 2, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Var list{c.start};
        intList()->insertChild(list, c.index);
        EXPECT_EQ(list.as<std::vector<int>>(), c.expected);
    }
    EXPECT_TRUE(log.texts().empty());
}

// One past the largest index is no length at all: the list must not wrap round to empty.
TEST_F(ListHandler, InsertChildAtTheLargestIndexFailsAndKeepsTheList) {
    Var list{std::vector<int>{1, 2}};
    EXPECT_THROW(intList()->insertChild(list, std::numeric_limits<size_t>::max()), std::length_error);
    EXPECT_EQ(list.as<std::vector<int>>(), (std::vector<int>{1, 2}));
}

TEST_F(ListHandler, ElementsAddedInOneCallShareOneNewFrameId) {
    Var frames{std::vector<orrery::editable::PathFrame>(2)};
    const auto& list = *frames.as_ptr<std::vector<orrery::editable::PathFrame>>();
    const uint32_t before = list[1].getUid();
    frames.handler()->insertChild(frames, 5);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[1].getUid(), before);
    EXPECT_GT(list[2].getUid(), before);
    for (size_t i = 3; i < list.size(); ++i)
        EXPECT_EQ(list[i].getUid(), list[2].getUid());
}

TEST_F(ListHandler, RemoveChildIgnoresIndexesPastTheEnd) {
    Var list{std::vector<int>{1, 2, 3}};
    intList()->removeChild(list, 3);
    intList()->removeChild(list, 40);
    EXPECT_EQ(list.as<std::vector<int>>(), (std::vector<int>{1, 2, 3}));
    intList()->removeChild(list, 1);
    EXPECT_EQ(list.as<std::vector<int>>(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.texts().empty());
}

// childToParent reads the child as the element type; the number lists convert any number and take 0
// silently from anything else, the other lists log and take the element default.
TEST_F(ListHandler, ChildToParentStoresTheChildReadAsAnElement) {
    const struct {
        const char* name;
        Var list;
        Var child;
        size_t index;
        std::function<bool(const Var&)> holds;
        std::vector<std::string> lines;
    } cases[] = {
        {"int list from a double", Var{std::vector<int>{5, 6}}, Var{2.7}, 1,
         [](const Var& l) {
             return l.as<std::vector<int>>() == std::vector<int>{5, 2};
         }},
        {"short list from a bool", Var{std::vector<short>{5}}, Var{true}, 0,
         [](const Var& l) { return l.as<std::vector<short>>() == std::vector<short>{1}; }},
        {"double list from a text", Var{std::vector<double>{5}}, Var{std::string("3")}, 0,
         [](const Var& l) { return l.as<std::vector<double>>() == std::vector<double>{0.0}; }},
        {"text list from a number",
         Var{std::vector<std::string>{"a", "b"}},
         Var{4},
         0,
         [](const Var& l) {
             return l.as<std::vector<std::string>>() == std::vector<std::string>{"", "b"};
         },
         {"Var error: Contains int, but std::string requested (as value)."}},
        {"point list from a point", Var{std::vector<num2<double>>{{1, 1}}}, Var{num2<double>{3, 4}}, 0,
         [](const Var& l) {
             return l.as<std::vector<num2<double>>>() == std::vector<num2<double>>{{3, 4}};
         }},
        {"index past the end does not read the child", Var{std::vector<std::string>{"a"}}, Var{4}, 1,
         [](const Var& l) { return l.as<std::vector<std::string>>() == std::vector<std::string>{"a"}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Var child = c.child;
        Var list = c.list;
        list.handler()->childToParent(child, list, c.index);
        EXPECT_TRUE(c.holds(list));
        EXPECT_EQ(log.texts(), c.lines);
    }
}

TEST_F(ListHandler, ParentToChildWritesTheElementIntoTheChild) {
    const Var list{std::vector<int>{7, 8}};
    Var number{0.5};
    intList()->parentToChild(list, number, 1);
    EXPECT_EQ(number.as<double>(), 8.0);

    Var text{std::string("keep")};
    intList()->parentToChild(list, text, 0);
    EXPECT_EQ(text.as<std::string>(), "keep");
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Var error: Contains string, but int requested (set value)."});

    log.clear();
    Var past{42};
    intList()->parentToChild(list, past, 2);
    EXPECT_EQ(past.as<int>(), 42);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(ListHandler, ChildrenAreNamedByIndexAndTypedByTheElement) {
    const VarHandler* points = handlerForType<std::vector<num2<double>>>();
    EXPECT_EQ(points->nameOfChild(0), "0");
    EXPECT_EQ(points->nameOfChild(12), "12");
    EXPECT_EQ(points->childType(7), "double2");
    EXPECT_EQ(handlerForType<std::vector<short>>()->typeName(), "enumVector");
    EXPECT_EQ(handlerForType<std::vector<LegacyPathFrame>>()->typeName(), "pathFrameVector");
    EXPECT_EQ(handlerForType<std::vector<orrery::editable::PathFrame>>()->typeName(), "pathFrame2Vector");
    EXPECT_EQ(points->childCount(Var{std::vector<num2<double>>(3)}), 3u);
}

TEST_F(ListHandler, ResetEmptiesTheSharedListAndReleasesItsStorage) {
    Var list{std::vector<int>(100, 1)};
    const Var sharer = list;
    intList()->reset(list);
    EXPECT_TRUE(sharer.as_ptr<std::vector<int>>()->empty());
    EXPECT_EQ(sharer.as_ptr<std::vector<int>>()->capacity(), 0u);
}

TEST_F(ListHandler, WithDefaultHandsOverAnEmptyListItDoesNotOwn) {
    bool called = false;
    handlerForType<std::vector<std::string>>()->withDefault([&called](Var& value) {
        called = true;
        EXPECT_TRUE(value.as_ptr<std::vector<std::string>>()->empty());
        EXPECT_EQ(value.as_shared<std::vector<std::string>>(), nullptr);
    });
    EXPECT_TRUE(called);
    EXPECT_THROW(intList()->withDefault({}), std::bad_function_call);
}

TEST_F(ListHandler, ListsHaveNoOrder) {
    const Var small{std::vector<int>{1}};
    const Var large{std::vector<int>{2, 3}};
    EXPECT_FALSE(intList()->lessThan(small, large));
    EXPECT_FALSE(intList()->lessThan(large, small));
}

// Hand-written arrays read into an empty list and written back text for text.
TEST_F(ListHandler, ArraysOfElementFormsReadAndWriteTheirFixtures) {
    const struct {
        const char* file;
        std::function<Var(const json&)> read;
        std::function<bool(const Var&)> holds;
    } cases[] = {
        {"list/intVector.json", [](const json& j) { return Var{readInto<std::vector<int>>(j)}; },
         [](const Var& v) {
             return v.as<std::vector<int>>() == std::vector<int>{3, 1, 2};
         }},
        {"list/enumVector.json", [](const json& j) { return Var{readInto<std::vector<short>>(j)}; },
         [](const Var& v) {
             return v.as<std::vector<short>>() == std::vector<short>{-3, 7};
         }},
        {"list/doubleVector.json", [](const json& j) { return Var{readInto<std::vector<double>>(j)}; },
         [](const Var& v) {
             return v.as<std::vector<double>>() == std::vector<double>{0.5, -2.0, 1e20};
         }},
        {"list/stringVector.json", [](const json& j) { return Var{readInto<std::vector<std::string>>(j)}; },
         [](const Var& v) {
             return v.as<std::vector<std::string>>() == std::vector<std::string>{"a", "b c", ""};
         }},
        {"list/int2Vector.json", [](const json& j) { return Var{readInto<std::vector<num2<int>>>(j)}; },
         [](const Var& v) {
             return v.as<std::vector<num2<int>>>() == std::vector<num2<int>>{{1, -2}};
         }},
        {"list/double2Vector.json", [](const json& j) { return Var{readInto<std::vector<num2<double>>>(j)}; },
         [](const Var& v) {
             const auto points = v.as<std::vector<num2<double>>>();
             return points.size() == 2 && points[0].x == 1.5 && points[0].y == -2.0 && points[1].y == 3.25;
         }},
        {"list/double4Vector.json", [](const json& j) { return Var{readInto<std::vector<num4<double>>>(j)}; },
         [](const Var& v) {
             return v.as<std::vector<num4<double>>>() == std::vector<num4<double>>{{1, 2, 3, 4}};
         }},
        {"list/colorVector.json", [](const json& j) { return Var{readInto<std::vector<Color>>(j)}; },
         [](const Var& v) {
             return v.as<std::vector<Color>>() == std::vector<Color>{Color{0xFF102030u}, Color{0x0AFF0000u}};
         }},
        {"list/solverDataVector.json",
         [](const json& j) { return Var{readInto<std::vector<orrery::SolverWriteData>>(j)}; },
         [](const Var& v) {
             const auto records = v.as<std::vector<orrery::SolverWriteData>>();
             return records.size() == 2 && records[0].indices == std::vector<int>{4} &&
                    records[0].rotations == std::vector<double>{0.5} && records[0].positions.size() == 1 &&
                    records[1].killIndices == std::vector<int>{9} && records[1].positions.empty();
         }},
        {"list/shaderDataVector.json", [](const json& j) { return Var{readInto<std::vector<Shader>>(j)}; },
         [](const Var& v) { return v.as_ptr<std::vector<Shader>>()->size() == 3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const json document = valueFixture(c.file);
        const Var value = c.read(document);
        EXPECT_TRUE(c.holds(value));
        EXPECT_EQ(written(value), document.dump());
    }
    EXPECT_EQ(written(Var{std::vector<PolyMesh>{}}), "[]");
    EXPECT_TRUE(log.texts().empty());
}

// Reading replaces the list by what the document holds; anything but an array leaves it alone.
TEST_F(ListHandler, ReadingAnArrayMakesTheListWhatTheArrayHolds) {
    const struct {
        const char* name;
        json document;
        std::vector<int> expected;
    } cases[] = {
        {"an empty array empties the list", json::array(), {}},
        {"a shorter array drops the rest", json::parse("[9]"), {9}},
        {"a longer array adds elements", json::parse("[9,8,7,6]"), {9, 8, 7, 6}},
        {"an unreadable item gives the default, not the old element", json::parse(R"(["x",8])"), {0, 8}},
        {"an object is ignored", json::parse(R"({"0":9})"), {1, 2, 3}},
        {"null is ignored", json(), {1, 2, 3}},
        {"a number is ignored", json(9), {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readInto(c.document, std::vector<int>{1, 2, 3}), c.expected);
    }
}

// Element readers add to the value they are handed, so each element starts from the default: what the
// list held before must not leak into what is read.
TEST_F(ListHandler, ElementsAreReadFromTheDefaultNotOverTheOldElement) {
    orrery::SolverWriteData old;
    old.positions = {{1, 1}, {2, 2}};
    old.indices = {5};
    const auto records = readInto(json::parse(R"([{"positions":[[3,3],[4,4],[5,5]]}])"),
                                  std::vector<orrery::SolverWriteData>{old, old, old});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].positions.size(), 3u);
    EXPECT_TRUE(records[0].indices.empty());

    const auto points = readInto(json::parse(R"([{"x":7}])"), std::vector<num2<double>>{{1, 1}, {2, 2}});
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 7.0);
    EXPECT_EQ(points[0].y, 0.0);

    // Shaders are written as null: there is nothing to read, so the element keeps what it held.
    Shader faded;
    faded.alpha = 0.5;
    const auto shaders = readInto(json::parse("[null]"), std::vector<Shader>{faded, faded, faded});
    ASSERT_EQ(shaders.size(), 1u);
    EXPECT_EQ(shaders[0].alpha, 0.5);
}

} // namespace
