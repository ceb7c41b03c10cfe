#include "core/nodes/CameraDrawOrder.h"

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/DrawableNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/data/ThreeDTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace {

using Listed = std::pair<SkM44, DrawableNode*>;

struct MiddleEntry {
    SkM44 matrix;
    DrawableNode* node = nullptr;
    int32_t sequence = 0;
};

// A middle entry with its place and facing in space.
struct Placed {
    const MiddleEntry* entry = nullptr;
    orrery::Rect box;
    SkV4 centre;
    SkV4 normal;
    double score = 0.0;
};

// Each node before its children; children first to last or last to first.
void walk(NodeBase* node, bool forward, const std::function<void(DrawableNode*)>& visit) {
    const std::vector<NodeBase*>& children = node->hierarchy()->getChildNodes();
    const auto step = [&](NodeBase* child) {
        if (auto* drawable = dynamic_cast<DrawableNode*>(child))
            visit(drawable);
        walk(child, forward, visit);
    };
    if (forward)
        std::for_each(children.begin(), children.end(), step);
    else
        std::for_each(children.rbegin(), children.rend(), step);
}

// A zero vector stays zero, so a degenerate layer scores 0 rather than not-a-number, which the sort
// could not order.
SkV4 unit(const SkV4& v) {
    const float length = v.length();
    return length > 0.0f ? v * (1.0f / length) : SkV4{0, 0, 0, 0};
}

SkV4 eyePoint(DrawableNode* root, InputManager* manager) {
    NodeBase* node = root;
    while (node && !dynamic_cast<CompNode*>(node))
        node = node->hierarchy()->getParent();
    auto* comp = dynamic_cast<CompNode*>(node);
    if (!comp)
        return {0, 0, 0, 1};
    static const int outId = orrery::attrIdOf("planarCamera", "out");
    const auto [element, camera] = manager ? comp->getFirstCamera(*manager) : comp->getFirstCamera();
    orrery::ThreeDTransform view;
    if (element) {
        if (manager) {
            if (Attribute* out = manager->external(element, outId))
                manager->pull(out, view);
        } else if (NodeBase* connected = element->inputNode()) {
            view = connected->getAttr(outId).as<orrery::ThreeDTransform>();
        }
    }
    return {float(view.positionX), float(view.positionY), float(-view.positionZ), 1.0f};
}

Placed place(const MiddleEntry& entry) {
    Placed placed;
    placed.entry = &entry;
    placed.box = entry.node->getMesh().fullBoundingBoxFast();
    const orrery::Rect& b = placed.box;
    placed.centre =
        entry.matrix.map(float(b.position.x + b.size.x / 2), float(b.position.y + b.size.y / 2), 0, 1);
    placed.normal = entry.matrix.map(0, 0, 1, 0);
    return placed;
}

// Whether the corners of other's box, shrunk by half a unit, lie on both sides of the plane of e.
bool splits(const Placed& e, const Placed& other) {
    orrery::Rect box = other.box;
    if (box.size.x >= 1.0 && box.size.y >= 1.0) {
        box.position = {box.position.x + 0.5, box.position.y + 0.5};
        box.size = {box.size.x - 1.0, box.size.y - 1.0};
    }
    const double x = box.position.x, y = box.position.y, w = box.size.x, h = box.size.y;
    const num2<double> corners[] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
    const SkV4 normal = unit(e.normal);
    bool positive = false;
    bool negative = false;
    for (const num2<double>& corner : corners) {
        const SkV4 c = other.entry->matrix.map(float(corner.x), float(corner.y), 0, 1);
        const float side = SkV4::Dot(normal, unit(e.centre - c));
        positive = positive || side > 0.0f;
        negative = negative || side < 0.0f;
        if (positive && negative)
            return true;
    }
    return false;
}

// The entries read back to front from the tree that splits them by the planes of its nodes, the last
// entry at the root.
void backToFront(const std::vector<Placed*>& list, const SkV4& eye, std::vector<Placed*>& out) {
    if (list.empty())
        return;
    Placed* root = list.back();
    const SkV4 p = root->centre;
    SkV4 n = root->normal;
    if (SkV4::Dot(p - eye, n) >= 0.0f)
        n = -n;
    std::vector<Placed*> behind;
    std::vector<Placed*> front;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        Placed* q = list[i];
        const float d = SkV4::Dot(p - q->centre, n);
        bool isBehind = d > 0.0f;
        if (d == 0.0f) {
            if (q->normal == n)
                isBehind = q->entry->sequence <= root->entry->sequence;
            else if (q->normal == -n)
                isBehind = q->entry->sequence >= root->entry->sequence;
        }
        (isBehind ? behind : front).push_back(q);
    }
    backToFront(behind, eye, out);
    out.push_back(root);
    backToFront(front, eye, out);
}

} // namespace

namespace orrery {

std::vector<std::pair<SkM44, DrawableNode*>> getNodesInDrawOrder(DrawableNode* root, InputManager* manager,
                                                                 bool includeHidden) {
    std::vector<Listed> result;
    if (!root)
        return result;
    const SkV4 eye = eyePoint(root, manager);
    const auto matrixOf = [manager](DrawableNode* node) {
        return manager ? node->globalTransform3d(*manager) : node->globalRenderTransform3d();
    };
    const auto hidden = [includeHidden](DrawableNode* node) {
        return !includeHidden && node->isHiddenOrInvisible();
    };

    std::unordered_set<DrawableNode*> covered;
    // The 2D layers before the first 3D layer, and after the last, each with what it paints.
    const auto outerPass = [&](bool forward, std::vector<Listed>& list) {
        bool stop = false;
        walk(root, forward, [&](DrawableNode* node) {
            if (stop || hidden(node) || covered.count(node))
                return;
            if (node->is3D()) {
                stop = true;
                return;
            }
            list.emplace_back(matrixOf(node), node);
            covered.insert(node);
            DrawableNode::get2dRenderChildren(node, covered);
        });
    };
    std::vector<Listed> front;
    outerPass(true, front);
    outerPass(false, result);

    std::vector<MiddleEntry> middle;
    middle.reserve(100);
    walk(root, true, [&](DrawableNode* node) {
        if (hidden(node) || covered.count(node))
            return;
        middle.push_back({matrixOf(node), node, static_cast<int32_t>(middle.size()) + 1});
        if (!node->is3D())
            DrawableNode::get2dRenderChildren(node, covered);
    });

    std::vector<Placed> sorted;
    std::vector<const MiddleEntry*> attached;
    bool represented = false;
    for (const MiddleEntry& entry : middle) {
        if (dynamic_cast<GroupNode*>(entry.node))
            continue;
        if (entry.node->is3D() || !represented) {
            represented = represented || !entry.node->is3D();
            sorted.push_back(place(entry));
        } else {
            attached.push_back(&entry);
        }
    }
    for (Placed& e : sorted) {
        const double cosine = SkV4::Dot(unit(e.normal), unit(e.centre - eye));
        const auto count =
            std::count_if(sorted.begin(), sorted.end(), [&](const Placed& f) { return splits(e, f); });
        e.score = static_cast<double>(count) - std::abs(cosine);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Placed& a, const Placed& b) { return a.score > b.score; });

    std::vector<Placed*> order;
    for (Placed& e : sorted)
        order.push_back(&e);
    std::vector<Placed*> emitted;
    backToFront(order, eye, emitted);
    std::reverse(attached.begin(), attached.end());
    for (const Placed* e : emitted) {
        if (!e->entry->node->is3D()) {
            for (const MiddleEntry* entry : attached)
                result.emplace_back(entry->matrix, entry->node);
        }
        result.emplace_back(e->entry->matrix, e->entry->node);
    }
    result.insert(result.end(), front.rbegin(), front.rend());
    return result;
}

} // namespace orrery
