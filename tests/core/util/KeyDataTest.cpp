#include "core/util/KeyData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using orrery::EasingMode;
using orrery::KeyInterpolationType;

TEST(KeyData, DefaultsAndUidsFromTheProcessCounter) {
    const KeyData first(false);
    const KeyData copy = first;
    const KeyData next;
    EXPECT_FALSE(first.isNumeric);
    EXPECT_TRUE(next.isNumeric);
    EXPECT_EQ(first.pathValue.contourCount(), 0u);
    EXPECT_TRUE(first.rightBez == (num2<double>{5, 0}));
    EXPECT_TRUE(first.leftBez == (num2<double>{-5, 0}));
    EXPECT_EQ(first.interpolation, KeyInterpolationType::Linear);
    EXPECT_EQ(first.easing, EasingMode::None);
    EXPECT_EQ(first.color, Color{0xffc4c4c4u});
    EXPECT_TRUE(first.locked);
    EXPECT_TRUE(first.weightLocked);
    EXPECT_EQ(copy.uid, first.uid);
    EXPECT_EQ(next.uid, first.uid + 1);
}

TEST(KeyData, SetStoresOnlyTheGivenSettings) {
    KeyData key;
    const KeyData before = key;
    key.set(2.5, std::nullopt, num2<double>{-3, 0});
    EXPECT_EQ(key.numValue, 2.5);
    EXPECT_TRUE(key.leftBez == (num2<double>{-3, 0}));
    EXPECT_TRUE(key.rightBez == before.rightBez);
    EXPECT_EQ(key.interpolation, before.interpolation);
    EXPECT_EQ(key.easing, before.easing);
    EXPECT_EQ(key.uid, before.uid);

    KeyData path(false);
    orrery::editable::EditablePath shape;
    shape.setFillType(SkPathFillType::kEvenOdd);
    path.set(shape, num2<double>{1, 1}, std::nullopt, KeyInterpolationType::Step);
    EXPECT_EQ(path.pathValue.fillType(), SkPathFillType::kEvenOdd);
    EXPECT_EQ(path.numValue, 0.0);
    EXPECT_TRUE(path.rightBez == (num2<double>{1, 1}));
    EXPECT_EQ(path.interpolation, KeyInterpolationType::Step);
}

TEST(KeyData, EqualityComparesTheSettingsThatShapeTheKey) {
    struct Case {
        const char* name;
        std::function<void(KeyData&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"only the uid", [](KeyData& k) { k.uid += 100; }, true},
        {"only the extra text", [](KeyData& k) { k.extraText = "x"; }, true},
        {"out handle 0.0005 away", [](KeyData& k) { k.rightBez.x += 0.0005; }, true},
        {"out handle 0.001 away", [](KeyData& k) { k.rightBez.x += 0.001; }, false},
        {"in handle", [](KeyData& k) { k.leftBez.y = 1; }, false},
        {"value", [](KeyData& k) { k.numValue = 1; }, false},
        {"NaN value", [](KeyData& k) { k.numValue = std::numeric_limits<double>::quiet_NaN(); }, false},
        {"path of a numeric key", [](KeyData& k) { k.pathValue.setFillType(SkPathFillType::kEvenOdd); },
         true},
        {"kind", [](KeyData& k) { k.isNumeric = false; }, false},
        {"easing", [](KeyData& k) { k.easing = static_cast<EasingMode>(3); }, false},
        {"interpolation", [](KeyData& k) { k.interpolation = KeyInterpolationType::Bezier; }, false},
        {"easing expression", [](KeyData& k) { k.exprEasing = "t"; }, false},
        {"angle lock", [](KeyData& k) { k.locked = false; }, false},
        {"weight lock", [](KeyData& k) { k.weightLocked = false; }, false},
        {"colour", [](KeyData& k) { k.color = Color{0xffc4c4c5u}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyData base;
        KeyData other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal);
    }
}

TEST(KeyData, PathKeysCompareTheirPathsAndNotTheirValues) {
    KeyData a(false);
    KeyData b(false);
    b.numValue = 9;
    EXPECT_TRUE(a == b);
    b.pathValue.setFillType(SkPathFillType::kEvenOdd);
    EXPECT_FALSE(a == b);
}

} // namespace
