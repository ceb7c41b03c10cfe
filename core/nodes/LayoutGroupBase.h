#pragma once

#include "core/geometry/Rect.h"
#include "core/graph/Context.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/data/LayoutDrawData.h"

#include <vector>

// The base of the layout groups: groups that place their children by writing a translation into each
// child's "layoutTransform" instead of drawing a mesh of their own. It collects and orders the children,
// measures them, keeps the layout up to date through notifiers on the children, resets the transforms of
// children that leave the layout, and draws its extents as a dashed overlay. Derived layouts register
// "outLayoutSize", the computation that places the children and reports the laid-out size.
class LayoutGroupBase : public GroupNode {
public:
    ~LayoutGroupBase() override;
    void reconfigure() override;
    void didAddChild(NodeBase* child) override;
    void didRemoveChild(NodeBase* child) override;
    void didReorderChild(NodeBase* child) override;
    void setup() override;
    PolyMesh overlayMesh(const SkMatrix& view) override;
    // Layouts are measured and picked by their extents.
    bool hasOutline() const override;
    orrery::Path outline() const override;

    // The shape children in hierarchy order, those of child scheduling groups in their place.
    std::vector<ShapeNode*> getLayoutChildren() const;
    // Orders by name, shuffled by seed or kept, then reversed when asked.
    void sortChildren(InputManager& manager, std::vector<ShapeNode*>& children);
    static LayoutGroupBase* findLayoutGroup(const NodeBase* node, bool includeSelf);
    // Only transforms that are not the identity are written.
    void resetLayoutTransforms();
    orrery::Path extentsPath() const;

protected:
    struct Bounds {
        int maxWidth = 0;
        int maxHeight = 0;
        int minWidth = 0;
        int minHeight = 0;
    };

    // The entry rules of a layout computation: the result to write, or null when the layout must not
    // run; bounds receive the size limits.
    orrery::LayoutDrawData* beginLayout(Var& out, InputManager& manager, Bounds& bounds);
    // The bounds of the child's full shape, zero sizes widened when asked.
    static orrery::Rect measureShape(ShapeNode* child, InputManager& manager, bool widen);
    // Re-runs a nested layout in the space offered and gives its size.
    static num2<int> measureNested(ShapeNode* child, InputManager& manager, context::LayoutOffer offer);
    // A nested layout's output pulled while the offer is on its chain; its mesh is marked dirty first so
    // that the layout runs again.
    template <typename T>
    static T pullNested(ShapeNode* child, InputManager& manager, context::LayoutOffer offer, int outputId) {
        T result{};
        Attribute* trigger = child->getActiveAttribute(polyMeshId());
        if (!trigger)
            return result;
        trigger->markDirty(false);
        InputManager step(trigger, &manager, true);
        const context::Scope<context::SizeConstraints> offered(step, std::move(offer));
        step.pull(child->getActiveAttribute(outputId), result);
        return result;
    }
    static orrery::Rect centredOn(num2<int> size);
    static void setLayoutTranslation(ShapeNode* child, double x, double y);
    static const context::LayoutOffer* sizeConstraints(const InputManager& manager);

    // A child's attribute pulled through a step that continues the layout's chain.
    template <typename T> static T pullChild(NodeBase* child, int id, InputManager& manager) {
        Attribute* attribute = child->getActiveAttribute(id);
        if (!attribute)
            return T{};
        InputManager step(attribute, &manager, true);
        return step.value<T>(attribute);
    }

private:
    static int polyMeshId();
    void calcTrigger(Var& out, InputManager& manager);
    void calcReset(Var& out, InputManager& manager);
    void markLayoutDirty();
};

namespace orrery {

// Sizes and sums that a layout reports or offers: truncated toward zero, at least 0, at most the
// largest int.
int layoutSize(double value);

// A zero width or height becomes 0.0002 wide, centred on where it was.
Rect widenEmpty(Rect rect);

} // namespace orrery
