#include "core/nodes/LayoutGroup.h"

#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/LayoutIds.h"
#include "core/nodes/SpacerItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

struct Ids {
    int direction = orrery::attrIdOf("layoutGroup", "direction");
    int spacing = orrery::attrIdOf("layoutGroup", "spacing");
    int margins = orrery::attrIdOf("layoutGroup", "margins");
};

const Ids& ids() {
    static const Ids instance;
    return instance;
}

bool isStretchable(ShapeNode* child) {
    return dynamic_cast<SpacerItem*>(child) && !child->getAttr(layoutIds().useFixedSize).as<bool>();
}

bool isLayout(ShapeNode* child) {
    return dynamic_cast<LayoutGroupBase*>(child) != nullptr;
}

// What the first passes of a row or a column measure, along the layout (length) and across it (depth).
struct Measured {
    std::vector<orrery::Rect> bounds;
    std::vector<bool> excluded;
    int count = 0;
    int stretchable = 0;
    double total = 0.0;
    double deepest = 0.0;
    double overlap = 0.0;
    double stretch = 0.0;
};

} // namespace

void LayoutGroup::setup() {
    LayoutGroupBase::setup();
    setNodeOutput("outLayoutSize", &LayoutGroup::calcLayoutSize);
    if (Attribute* size = getActiveAttribute(layoutIds().outLayoutSize))
        size->setAutoPull();
}

void LayoutGroup::calcLayoutSize(Var& out, InputManager& manager) {
    Bounds bounds;
    orrery::LayoutDrawData* result = beginLayout(out, manager, bounds);
    if (!result)
        return;
    const short direction = manager.value<short>(getActiveAttribute(ids().direction));
    const int spacing = manager.value<int>(getActiveAttribute(ids().spacing));
    const auto margins = manager.value<num4<int>>(getActiveAttribute(ids().margins));
    std::vector<ShapeNode*> children = getLayoutChildren();
    sortChildren(manager, children);
    if (children.empty())
        return;
    const num2<int> maximum{bounds.maxWidth, bounds.maxHeight};
    const num2<int> minimum{bounds.minWidth, bounds.minHeight};
    if (direction == 0)
        doHorizontalLayout(manager, maximum, minimum, spacing, margins, children, *result);
    else
        doVerticalLayout(manager, maximum, minimum, spacing, margins, children, *result);
    result->layoutSize.x = std::max(result->layoutSize.x, minimum.x);
    result->layoutSize.y = std::max(result->layoutSize.y, minimum.y);
}

namespace {

// Both directions measure alike: horizontal takes widths along and heights across, vertical the reverse.
// The room along is the box less the spacing between counted children and both margins along.
Measured measure(InputManager& manager, const std::vector<ShapeNode*>& children, int spacing,
                 std::int64_t marginsAlong, bool horizontal, const num2<int>& maximum,
                 const std::function<num2<int>(ShapeNode*, context::LayoutOffer)>& measureNested,
                 const std::function<orrery::Rect(ShapeNode*, bool)>& measureShape) {
    Measured m;
    const size_t n = children.size();
    m.bounds.resize(n);
    m.excluded.resize(n);
    const auto along = [horizontal](const orrery::Rect& r) { return horizontal ? r.size.x : r.size.y; };
    const auto across = [horizontal](const orrery::Rect& r) { return horizontal ? r.size.y : r.size.x; };
    for (size_t i = 0; i < n; ++i) {
        m.excluded[i] = children[i]->isExcludedFromLayout();
        if (!m.excluded[i])
            ++m.count;
    }
    // In 64 bits: a box of the largest size less a negative spacing must not overflow.
    const double available = double(std::int64_t(horizontal ? maximum.x : maximum.y) -
                                    std::int64_t(m.count - 1) * spacing - marginsAlong);
    for (size_t i = 0; i < n; ++i) {
        if (m.excluded[i])
            continue;
        if (isStretchable(children[i])) {
            ++m.stretchable;
        } else if (!isLayout(children[i])) {
            m.bounds[i] = measureShape(children[i], true);
            m.total += along(m.bounds[i]);
            m.deepest = std::max(m.deepest, across(m.bounds[i]));
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (m.excluded[i] || !isLayout(children[i]))
            continue;
        context::LayoutOffer offer;
        offer.width = horizontal ? available - m.total : maximum.x;
        offer.height = horizontal ? maximum.y : available - m.total;
        offer.minWidth = 0;
        offer.minHeight = 0;
        offer.layoutType = horizontal ? 0 : 1;
        const num2<int> size = measureNested(children[i], std::move(offer));
        orrery::Rect& box = m.bounds[i];
        box.position = {-size.x / 2.0, -size.y / 2.0};
        box.size = {double(size.x), double(size.y)};
        m.total += along(box);
        m.deepest = std::max(m.deepest, across(box));
    }
    if (m.count >= 2 && m.total > available) {
        m.overlap = std::trunc((m.total - available) / (m.count - 1));
    } else if (m.stretchable >= 1) {
        m.stretch = std::trunc((available - m.total) / m.stretchable);
    }
    for (size_t i = 0; i < n; ++i) {
        if (!m.excluded[i] && isStretchable(children[i]))
            m.bounds[i] = measureShape(children[i], false);
    }
    return m;
}

} // namespace

void LayoutGroup::doHorizontalLayout(InputManager& manager, num2<int> maximum, num2<int> minimum, int spacing,
                                     num4<int> margins, const std::vector<ShapeNode*>& children,
                                     orrery::LayoutDrawData& result) {
    const int left = margins.x, top = margins.y, right = margins.z, bottom = margins.w;
    const double W = maximum.x, H = maximum.y;
    const Measured m = measure(
        manager, children, spacing, std::int64_t(left) + right, true, maximum,
        [&manager](ShapeNode* child, context::LayoutOffer offer) {
            return measureNested(child, manager, std::move(offer));
        },
        [&manager](ShapeNode* child, bool widen) { return measureShape(child, manager, widen); });
    double x = m.stretchable == 0 ? std::max(-W / 2, -(m.total + (m.count - 1) * double(spacing)) / 2)
                                  : -W / 2 + left;
    double accumulated = -spacing;
    bool heightFromChildren = true;
    bool first = true;
    for (size_t i = 0; i < children.size(); ++i) {
        if (m.excluded[i])
            continue;
        ShapeNode* child = children[i];
        const auto pivot = pullChild<num2<double>>(child, layoutIds().pivot, manager);
        const short alignment = pullChild<short>(child, layoutIds().verticalLayoutAlignment, manager);
        if (!first)
            x -= m.overlap;
        first = false;
        const orrery::Rect& box = m.bounds[i];
        const double w = box.size.x, h = box.size.y;
        const num2<double> centre{box.position.x + w / 2, box.position.y + h / 2};
        double ty = minimum.y / 2.0;
        switch (alignment) {
        case 1:
            ty = H / 2 - h / 2 - top - (centre.y - pivot.y);
            heightFromChildren = false;
            break;
        case 2:
            ty = -(centre.y - pivot.y);
            break;
        case 3:
            if (child->isTextShape() && pullChild<short>(child, textVerticalAlignmentId(), manager) == 3)
                ty = -H / 2 + bottom;
            else
                ty = -H / 2 + h / 2 + bottom - (centre.y - pivot.y);
            heightFromChildren = false;
            break;
        default:
            break;
        }
        if (dynamic_cast<SpacerItem*>(child) && w == 0.0) {
            x += m.stretch + spacing;
            accumulated += m.stretch + spacing;
            continue;
        }
        const double X = x + w / 2;
        setLayoutTranslation(child, X - (centre.x - pivot.x), ty);
        x = X + w / 2 + spacing;
        accumulated += w + spacing;
    }
    result.layoutSize.x = orrery::layoutSize(accumulated + left + right);
    result.layoutSize.y = heightFromChildren ? orrery::layoutSize(m.deepest) : maximum.y;
}

void LayoutGroup::doVerticalLayout(InputManager& manager, num2<int> maximum, num2<int>, int spacing,
                                   num4<int> margins, const std::vector<ShapeNode*>& children,
                                   orrery::LayoutDrawData& result) {
    const int left = margins.x, top = margins.y, right = margins.z, bottom = margins.w;
    const double W = maximum.x, H = maximum.y;
    const Measured m = measure(
        manager, children, spacing, std::int64_t(top) + bottom, false, maximum,
        [&manager](ShapeNode* child, context::LayoutOffer offer) {
            return measureNested(child, manager, std::move(offer));
        },
        [&manager](ShapeNode* child, bool widen) { return measureShape(child, manager, widen); });
    double y =
        m.stretchable == 0 ? std::min(H / 2, (m.total + (m.count - 1) * double(spacing)) / 2) : H / 2 - top;
    double accumulated = -spacing;
    bool widthFromChildren = true;
    bool first = true;
    for (size_t i = 0; i < children.size(); ++i) {
        if (m.excluded[i])
            continue;
        ShapeNode* child = children[i];
        const auto pivot = pullChild<num2<double>>(child, layoutIds().pivot, manager);
        const short alignment = pullChild<short>(child, layoutIds().horizontalLayoutAlignment, manager);
        if (!first)
            y += m.overlap;
        first = false;
        const orrery::Rect& box = m.bounds[i];
        const double w = box.size.x, h = box.size.y;
        const num2<double> centre{box.position.x + w / 2, box.position.y + h / 2};
        double tx = 0.0;
        switch (alignment) {
        case 1:
            tx = -W / 2 + w / 2 + left - (centre.x - pivot.x);
            widthFromChildren = false;
            break;
        case 2:
            tx = -(centre.x - pivot.x);
            break;
        case 3:
            tx = W / 2 - w / 2 - right - (centre.x - pivot.x);
            widthFromChildren = false;
            break;
        default:
            break;
        }
        if (dynamic_cast<SpacerItem*>(child) && h == 0.0) {
            y -= m.stretch + spacing;
            accumulated += m.stretch + spacing;
            continue;
        }
        const double Y = y - h / 2;
        setLayoutTranslation(child, tx, Y - (centre.y - pivot.y));
        y = Y - h / 2 - spacing;
        accumulated += h + spacing;
    }
    result.layoutSize.y = orrery::layoutSize(accumulated + top + bottom);
    result.layoutSize.x = widthFromChildren ? orrery::layoutSize(m.deepest) : maximum.x;
}
