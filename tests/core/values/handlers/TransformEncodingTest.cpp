#include "core/values/handlers/PathHandlers.h"
#include "core/values/handlers/TransformHandlers.h"
#include "tests/core/values/handlers/JsonFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using orrery::test::readInto;
using orrery::test::serialized;
using orrery::test::valueFixture;
using orrery::test::written;

SkMatrix scaleTranslate() {
    SkMatrix m = SkMatrix::Translate(5, -4);
    m.preScale(2, 3);
    return m;
}

TEST(RectEncoding, WritesPositionAndSizeAsPointObjects) {
    EXPECT_EQ(written(Var(orrery::Rect({10, 20}, {100, 50}))), valueFixture("rect/rect.json").dump());
}

TEST(RectEncoding, ReadsOnlyTwoElementArrays) {
    const orrery::Rect kept({1, 1}, {2, 2});
    const struct {
        const char* name;
        json document;
        orrery::Rect expected;
    } cases[] = {
        {"stored rectangle", valueFixture("rect/rect.json"), orrery::Rect({10, 20}, {100, 50})},
        {"negative width folds over", json::parse(R"([{"x":10,"y":10},{"x":-4,"y":5}])"),
         orrery::Rect({6, 10}, {4, 5})},
        {"missing members are 0", json::parse(R"([{"x":3},{}])"), orrery::Rect({3, 0}, {0, 0})},
        {"pairs as arrays", json::parse("[[1,2],[3,4]]"), orrery::Rect({1, 2}, {3, 4})},
        {"text in a pair is 0", json::parse(R"([[1,"a"],[3,4]])"), orrery::Rect({1, 0}, {3, 4})},
        {"one element", json::parse("[[1,2]]"), kept},
        {"three elements", json::parse("[[1,2],[3,4],[5,6]]"), kept},
        {"object", json::parse(R"({"x":1})"), kept},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const orrery::Rect rect = readInto(test.document, kept);
        EXPECT_EQ(rect.position, test.expected.position);
        EXPECT_EQ(rect.size, test.expected.size);
    }
}

TEST(RectEncoding, ComparesWithinATenThousandthOfAThousandth) {
    const Var a(orrery::Rect({0, 0}, {1, 1}));
    EXPECT_TRUE(a.handler()->equals(a, Var(orrery::Rect({0, 0}, {1.000005, 1}))));
    EXPECT_FALSE(a.handler()->equals(a, Var(orrery::Rect({0, 0}, {1.00002, 1}))));
}

TEST(TransformEncoding, WritesTheEntriesInOrder) {
    EXPECT_EQ(written(Var(scaleTranslate())), valueFixture("transform/scale-translate.json").dump());

    SkM44 m;
    m.setRC(0, 3, 7);
    m.setRC(1, 1, 2);
    m.setRC(1, 3, 8);
    m.setRC(2, 2, 3);
    m.setRC(2, 3, 9);
    EXPECT_EQ(written(Var(m)), valueFixture("transform/transform44.json").dump());

    const json tenth = serialized(Var(SkMatrix::Scale(0.1f, 1)));
    EXPECT_EQ(tenth[0].get<double>(), static_cast<double>(0.1f));
    EXPECT_NE(tenth[0].get<double>(), 0.1);
}

TEST(TransformEncoding, MatrixReadStartsFromTheIdentity) {
    const SkMatrix earlier = SkMatrix::Scale(7, 7);
    const struct {
        const char* name;
        json document;
        SkMatrix expected;
    } cases[] = {
        {"stored matrix", valueFixture("transform/scale-translate.json"), scaleTranslate()},
        {"short array", json::parse("[2, 0, 5]"), SkMatrix::Translate(5, 0).preScale(2, 1)},
        {"text entry keeps the identity's", json::parse(R"([2, "x", 5])"),
         SkMatrix::Translate(5, 0).preScale(2, 1)},
        {"twelve entries use nine", json::parse("[1,0,0,0,1,0,0,0,1,9,9,9]"), SkMatrix::I()},
        {"object", json::parse(R"({"a": 2})"), SkMatrix::I()},
        {"null", json(), SkMatrix::I()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(readInto(test.document, earlier), test.expected);
    }
}

TEST(TransformEncoding, M44ReadNeedsSixteenEntries) {
    const SkM44 earlier = SkM44::Scale(7, 7);
    SkM44 stored;
    stored.setRC(0, 3, 7);
    stored.setRC(1, 1, 2);
    stored.setRC(1, 3, 8);
    stored.setRC(2, 2, 3);
    stored.setRC(2, 3, 9);
    json longer = valueFixture("transform/transform44.json");
    longer.push_back(5);
    json fifteen = valueFixture("transform/transform44.json");
    fifteen.erase(15);
    json boolean = json::array({1, 0, 0, true, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    SkM44 translated;
    translated.setRC(0, 3, 1);
    const struct {
        const char* name;
        json document;
        SkM44 expected;
    } cases[] = {
        {"stored matrix", valueFixture("transform/transform44.json"), stored},
        {"more than sixteen use sixteen", longer, stored},
        {"fifteen give the identity", fifteen, SkM44()},
        {"object gives the identity", json::object(), SkM44()},
        {"boolean entry", boolean, translated},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(readInto(test.document, earlier), test.expected);
    }

    SkM44 target = earlier;
    Var value(&target);
    json withNull = boolean;
    withNull[5] = nullptr;
    try {
        value.handler()->deserialize(withNull, value);
        ADD_FAILURE() << "no error";
    } catch (const json::type_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "[json.exception.type_error.302] type must be number, but is null");
    }
    EXPECT_EQ(target, SkM44());
}

} // namespace
