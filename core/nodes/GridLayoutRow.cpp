#include "core/nodes/GridLayoutRow.h"

#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/GridLayoutGroup.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/LayoutIds.h"
#include "core/nodes/SpacerItem.h"
#include "core/values/NumberConversion.h"

#include <algorithm>
#include <cmath>

void GridLayoutRow::setup() {
    LayoutGroupBase::setup();
    setNodeOutput("outLayoutSize", &GridLayoutRow::calcLayoutSize);
    if (Attribute* size = getActiveAttribute(layoutIds().outLayoutSize))
        size->setAutoPull();
    setNodeOutput("outColumnWidths", &GridLayoutRow::calcColumnWidths);
    if (Attribute* widths = getActiveAttribute(layoutIds().outColumnWidths)) {
        widths->setAutoPull();
        widths->context().addContextRequests({context::contextId<context::SizeConstraints>()});
        widths->updateContextRequirements();
    }
}

PolyMesh GridLayoutRow::overlayMesh(const SkMatrix&) {
    return {};
}

orrery::Path GridLayoutRow::outline() const {
    return {};
}

bool GridLayoutRow::beginRow(InputManager& manager, std::vector<ShapeNode*>& children,
                             const context::LayoutOffer*& offer) {
    if (!isUsed(manager))
        return false;
    bool inGrid = false;
    for (NodeBase* node = hierarchy()->getParent(); node && !inGrid; node = node->hierarchy()->getParent())
        inGrid = dynamic_cast<GridLayoutGroup*>(node) != nullptr;
    offer = sizeConstraints(manager);
    if (!inGrid || !offer)
        return false;
    children = getLayoutChildren();
    if (children.empty())
        return false;
    sortChildren(manager, children);
    return true;
}

int GridLayoutRow::minimumColumnWidth(InputManager& manager, int column) {
    const context::Scope<context::Index> indexed(manager, column);
    return manager.value<int>(getActiveAttribute(layoutIds().minimumColumnWidth));
}

void GridLayoutRow::calcColumnWidths(Var& out, InputManager& manager) {
    auto* widths = orrery::heldValue<std::vector<num2<int>>>(out);
    std::vector<ShapeNode*> children;
    const context::LayoutOffer* offer = nullptr;
    if (!widths || !beginRow(manager, children, offer))
        return;
    const int n = static_cast<int>(children.size());
    widths->resize(static_cast<size_t>(n));
    const auto raiseToMinimum = [&](int i) {
        auto& entry = (*widths)[static_cast<size_t>(i)];
        entry.x = std::max(entry.x, minimumColumnWidth(manager, i));
    };
    double widthSum = 0.0;
    double heightSum = 0.0;
    for (int i = 0; i < n; ++i) {
        ShapeNode* child = children[static_cast<size_t>(i)];
        if (dynamic_cast<SpacerItem*>(child) || dynamic_cast<LayoutGroupBase*>(child))
            continue;
        const orrery::Rect box = measureShape(child, manager, false);
        (*widths)[static_cast<size_t>(i)] = {orrery::layoutSize(box.size.x), orrery::layoutSize(box.size.y)};
        raiseToMinimum(i);
        widthSum += (*widths)[static_cast<size_t>(i)].x;
        heightSum += (*widths)[static_cast<size_t>(i)].y;
    }
    for (int i = 0; i < n; ++i) {
        ShapeNode* child = children[static_cast<size_t>(i)];
        if (!dynamic_cast<LayoutGroupBase*>(child) || child->isHidden())
            continue;
        context::LayoutOffer nested;
        nested.width = offer->width - widthSum;
        nested.height = offer->height - heightSum;
        (*widths)[static_cast<size_t>(i)] = measureNested(child, manager, std::move(nested));
        raiseToMinimum(i);
        widthSum += (*widths)[static_cast<size_t>(i)].x;
        heightSum += (*widths)[static_cast<size_t>(i)].y;
    }
    for (int i = 0; i < n; ++i) {
        ShapeNode* child = children[static_cast<size_t>(i)];
        if (!dynamic_cast<SpacerItem*>(child) || child->isHidden())
            continue;
        const orrery::Rect box = measureShape(child, manager, false);
        (*widths)[static_cast<size_t>(i)] = {orrery::layoutSize(box.size.x), orrery::layoutSize(box.size.y)};
        raiseToMinimum(i);
    }
}

void GridLayoutRow::calcLayoutSize(Var& out, InputManager& manager) {
    auto* result = orrery::heldValue<orrery::LayoutDrawData>(out);
    std::vector<ShapeNode*> children;
    const context::LayoutOffer* offer = nullptr;
    if (!result || !beginRow(manager, children, offer))
        return;
    const size_t n = children.size();
    const std::vector<int>& columns = offer->columnWidths;
    if (columns.size() < n)
        return;
    const int widthLimit = std::max(orrery::layoutSize(offer->width), orrery::layoutSize(offer->minWidth));
    const int spacing = orrery::truncateToInt(offer->spacing);
    std::vector<orrery::Rect> boxes(n);
    std::vector<bool> excluded(n);
    double includedWidths = 0.0;
    for (size_t j = 0; j < n; ++j) {
        ShapeNode* child = children[j];
        excluded[j] = child->isExcludedFromLayout();
        if (excluded[j])
            continue;
        includedWidths += columns[j];
        if (dynamic_cast<SpacerItem*>(child)) {
            boxes[j] = measureShape(child, manager, false);
        } else if (dynamic_cast<LayoutGroupBase*>(child)) {
            context::LayoutOffer nested;
            nested.width = std::min(columns[j], widthLimit);
            nested.height = offer->height;
            boxes[j] = centredOn(measureNested(child, manager, std::move(nested)));
        } else {
            boxes[j] = measureShape(child, manager, true);
        }
    }
    const int total = orrery::layoutSize(includedWidths + double(n - 1) * offer->spacing);
    result->layoutSize.x = total;
    double tallest = 0.0;
    for (const orrery::Rect& box : boxes)
        tallest = std::max(tallest, box.size.y);
    const int height = orrery::layoutSize(tallest);
    const double maxWidth = offer->width;
    long long columnsBefore = 0;
    for (size_t j = 0; j < n; ++j) {
        ShapeNode* child = children[j];
        if (excluded[j])
            continue;
        const orrery::Rect& box = boxes[j];
        const double w = box.size.x;
        const double h = box.size.y;
        const num2<double> centre{box.position.x + w / 2, box.position.y + h / 2};
        const auto pivot = pullChild<num2<double>>(child, layoutIds().pivot, manager);
        const double r = centre.x - pivot.x;
        double x = double(columnsBefore + static_cast<long long>(j) * spacing) - total / 2.0 + w / 2;
        const double column = columns[j];
        switch (pullChild<short>(child, layoutIds().horizontalLayoutAlignment, manager)) {
        case 0:
            x += (column - w) / 2 + r;
            break;
        case 2:
            x += (column - w) / 2;
            break;
        case 3:
            x += column - w;
            break;
        default:
            break;
        }
        if (maxWidth > 0) {
            if (w > maxWidth)
                x = 0;
            else if (std::abs(x) + w / 2 > maxWidth / 2)
                x = x >= 0 ? maxWidth / 2 - w / 2 : w / 2 - maxWidth / 2;
        }
        const double dy = centre.y - pivot.y;
        double y = 0.0;
        switch (pullChild<short>(child, layoutIds().verticalLayoutAlignment, manager)) {
        case 1:
            y = height / 2.0 - h / 2 - dy;
            break;
        case 2:
            y = -dy;
            break;
        case 3:
            if (child->isTextShape() && pullChild<short>(child, textVerticalAlignmentId(), manager) == 3)
                y = -height / 2.0;
            else
                y = -height / 2.0 - dy + h / 2;
            break;
        default:
            break;
        }
        columnsBefore += columns[j];
        if (dynamic_cast<SpacerItem*>(child) && w == 0.0)
            continue;
        setLayoutTranslation(child, x - r, y);
    }
    result->layoutSize.y = height;
}
