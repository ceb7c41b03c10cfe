#pragma once

#include "core/nodes/GridLayoutGroup.h"
#include "core/nodes/GridLayoutRow.h"
#include "core/nodes/LayoutGroup.h"
#include "core/nodes/SpacerItem.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace orrery::test {

// Layout groups over plain rectangles; sizes and translations are read back as the viewport would.
class LayoutTest : public NodeGraphTest {
protected:
    template <typename T> T* layout(const std::string& type, num2<int> maximum, NodeBase* parent = nullptr) {
        auto* group = add<T>(type, parent);
        group->setAttr("maximumSize", Var(maximum));
        group->setAttr("minimumSize", Var(num2<int>{0, 0}));
        return group;
    }

    LayoutGroup* row(num2<int> maximum, int spacing, NodeBase* parent = nullptr) {
        auto* group = layout<LayoutGroup>("layoutGroup", maximum, parent);
        group->setAttr("spacing", Var(spacing));
        return group;
    }

    SpacerItem* spacer(NodeBase* parent, num2<double> fixed = {0, 0}, bool useFixed = false) {
        auto* item = add<SpacerItem>("spacerItem", parent);
        item->setAttr("fixedSize", Var(fixed));
        item->setAttr("useFixedSize", Var(useFixed));
        return item;
    }

    static num2<int> sizeOf(NodeBase* group) {
        return group->getAttr("outLayoutSize").as<LayoutDrawData>().layoutSize;
    }

    static num2<double> translationOf(NodeBase* node) {
        const auto matrix = node->getAttr("layoutTransform").as<SkMatrix>();
        return {matrix.getTranslateX(), matrix.getTranslateY()};
    }

    static void expectTranslation(NodeBase* node, num2<double> expected) {
        const num2<double> actual = translationOf(node);
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << node->getId();
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << node->getId();
    }
};

} // namespace orrery::test
