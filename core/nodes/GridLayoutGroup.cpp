#include "core/nodes/GridLayoutGroup.h"

#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/GridLayoutRow.h"
#include "core/nodes/LayoutIds.h"
#include "core/nodes/SpacerItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Ids {
    int spacing = orrery::attrIdOf("gridLayoutGroup", "spacing");
    int margins = orrery::attrIdOf("gridLayoutGroup", "margins");
};

const Ids& ids() {
    static const Ids instance;
    return instance;
}

} // namespace

void GridLayoutGroup::setup() {
    LayoutGroupBase::setup();
    setNodeOutput("outLayoutSize", &GridLayoutGroup::calcLayoutSize);
    if (Attribute* size = getActiveAttribute(layoutIds().outLayoutSize))
        size->setAutoPull();
}

void GridLayoutGroup::calcLayoutSize(Var& out, InputManager& manager) {
    Bounds bounds;
    orrery::LayoutDrawData* result = beginLayout(out, manager, bounds);
    if (!result)
        return;
    const double W = bounds.maxWidth, H = bounds.maxHeight;
    result->layoutSize = {bounds.maxWidth, bounds.maxHeight};
    const auto spacing = manager.value<num2<int>>(getActiveAttribute(ids().spacing));
    const auto margins = manager.value<num4<int>>(getActiveAttribute(ids().margins));
    std::vector<ShapeNode*> children = getLayoutChildren();
    sortChildren(manager, children);
    if (children.empty())
        return;
    const size_t count = children.size();
    std::vector<bool> excluded(count);
    int n = 0;
    for (size_t i = 0; i < count; ++i) {
        excluded[i] = children[i]->isExcludedFromLayout();
        n += excluded[i] ? 0 : 1;
    }
    // In 64 bits: a box of the largest size less negative margins or spacing must not overflow.
    const double availableWidth = double(std::int64_t(bounds.maxWidth) - margins.x - margins.z);
    const double availableHeight =
        double(std::int64_t(bounds.maxHeight) - std::int64_t(n - 1) * spacing.y - margins.y - margins.w);
    const auto isRow = [](ShapeNode* child) { return dynamic_cast<GridLayoutRow*>(child) != nullptr; };
    const auto isSpacer = [](ShapeNode* child) { return dynamic_cast<SpacerItem*>(child) != nullptr; };
    const auto isLayout = [](ShapeNode* child) { return dynamic_cast<LayoutGroupBase*>(child) != nullptr; };

    std::vector<int> columns;
    for (size_t i = 0; i < count; ++i) {
        if (excluded[i] || !isRow(children[i]))
            continue;
        context::LayoutOffer offer;
        offer.width = availableWidth;
        offer.height = availableHeight;
        offer.spacing = spacing.x;
        const auto cells = pullNested<std::vector<num2<int>>>(children[i], manager, std::move(offer),
                                                              layoutIds().outColumnWidths);
        if (cells.size() > columns.size())
            columns.resize(cells.size(), 0);
        for (size_t c = 0; c < cells.size(); ++c)
            columns[c] = std::max(columns[c], cells[c].x);
    }

    std::vector<orrery::Rect> boxes(count);
    double total = 0.0;
    for (size_t i = 0; i < count; ++i) {
        if (excluded[i] || !isRow(children[i]))
            continue;
        context::LayoutOffer offer;
        offer.width = W;
        offer.height = H;
        offer.spacing = spacing.x;
        offer.columnWidths = columns;
        boxes[i] = centredOn(measureNested(children[i], manager, std::move(offer)));
        total += boxes[i].size.y;
    }
    int spacers = 0;
    for (size_t i = 0; i < count; ++i) {
        if (excluded[i])
            continue;
        if (isSpacer(children[i])) {
            ++spacers;
        } else if (!isLayout(children[i])) {
            boxes[i] = measureShape(children[i], manager, false);
            total += boxes[i].size.y;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (excluded[i] || !isLayout(children[i]) || isRow(children[i]))
            continue;
        context::LayoutOffer offer;
        offer.width = availableWidth;
        offer.height = availableHeight - total;
        offer.spacing = spacing.x;
        boxes[i] = centredOn(measureNested(children[i], manager, std::move(offer)));
        total += boxes[i].size.y;
    }
    double overlap = 0.0;
    double stretch = 0.0;
    if (n >= 2 && total > availableHeight)
        overlap = std::trunc((total - availableHeight) / (n - 1));
    else if (spacers >= 1)
        stretch = std::trunc((availableHeight - total) / spacers);
    for (size_t i = 0; i < count; ++i) {
        if (excluded[i] || !isSpacer(children[i]))
            continue;
        boxes[i] = measureShape(children[i], manager, false);
        total += boxes[i].size.y;
    }

    double y = (total + (n - 1) * double(spacing.y)) / 2 - margins.y;
    double accumulated = -spacing.y;
    double widest = 0.0;
    bool first = true;
    for (size_t i = 0; i < count; ++i) {
        if (excluded[i])
            continue;
        ShapeNode* child = children[i];
        const auto pivot = pullChild<num2<double>>(child, layoutIds().pivot, manager);
        if (!first)
            y += overlap;
        first = false;
        const orrery::Rect& box = boxes[i];
        const double w = box.size.x, h = box.size.y;
        if (isSpacer(child) && h == 0.0) {
            y -= stretch + spacing.y;
            accumulated += spacing.y;
            widest = std::max(widest, w);
            continue;
        }
        const double centreY = box.position.y + h / 2;
        const double Y = y - h / 2;
        double placed = Y;
        if (H > 0) {
            if (h > H)
                placed = 0;
            else if (std::abs(Y) + h / 2 > H / 2)
                placed = Y < 0 ? -H / 2 + h / 2 : H / 2 - h / 2;
        }
        setLayoutTranslation(child, 0.0, placed - (centreY - pivot.y));
        y = Y - h / 2 - spacing.y;
        widest = std::max(widest, w);
        accumulated += h + spacing.y;
    }
    result->layoutSize.x = std::min(std::max(orrery::layoutSize(widest), bounds.minWidth), bounds.maxWidth);
    result->layoutSize.y =
        std::min(std::max(orrery::layoutSize(accumulated), bounds.minHeight), bounds.maxHeight);
}
