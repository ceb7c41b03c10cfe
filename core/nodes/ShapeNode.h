#pragma once

#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/nodes/DrawableNode.h"
#include "include/core/SkBlendMode.h"

class CompNode;

// The drawable node from which every shape-producing node derives. A concrete shape type calls setup
// first, registers its "polyMesh" output, and ends that output by running the shared pipeline
// (applyCommon) on the mesh it built: frozen transform and blend mode, materials, deformers and filters
// (its own, then those of every enclosing group, then the motion-blur filter), masks and track mattes.
// It also decides whether a shape needs evaluating at all (isUsed) and paints with sampled motion blur.
class ShapeNode : public DrawableNode {
public:
    ~ShapeNode() override;
    void reconfigure() override;
    void onIncomingConnection(Attribute* attribute) override;
    // Never frozen while a composition is evaluated at an overridden time.
    bool isFrozen(const InputManager& manager) const override;
    void setup() override;
    // Whether anything that is drawn depends on the shape in this evaluation; cached in the graph.
    bool isUsed(InputManager& manager) override;

    bool isGuide() const override;
    // Hands the feather settings to the painter.
    void paint(ShapeRendering::PaintInfo info) override;
    // Sampled motion blur when the shape and its composition both ask for it.
    void paintStyled(ShapeRendering::PaintInfo info) override;
    void extractPaintInfo(ShapeRendering::PaintInfo& info) override;
    bool hasClippingMask() const override;
    orrery::Path clipPath() const override;
    orrery::Clip clipMode() const override;

    // The pipeline and its steps; each leaves a value that does not hold a mesh alone.
    void applyCommon(Var& mesh, InputManager& manager);
    void applyFreezeAndBlend(Var& mesh, InputManager& manager);
    void applyMaterials(Var& mesh, InputManager& manager);
    void applyDeformersAndFilters(Var& mesh, InputManager& manager);
    void applyMasks(Var& mesh, InputManager& manager);
    void applyMattes(Var& mesh, InputManager& manager);

    void calcFullShape(Var& out, InputManager& manager);
    void calcRenderShape(Var& out, InputManager& manager);
    // The combined mask path in the shape's own space; empty for no clipping.
    void calcClippingMask(Var& out, InputManager& manager);
    // One submesh per active matte, brought into the shape's own space.
    void calcTrackMattes(Var& out, InputManager& manager);

    NodeBase* getMaterialNode() const;
    NodeBase* getStrokeNode() const;
    int getBlendMode() const;
    orrery::Clip clippingMode() const;
    bool isExcludedFromLayout() const;
    // The blend mode of the nearest shape ancestor that does not draw normally, else the own one.
    SkBlendMode hierarchyBlendMode() const;
    // The same over drawable ancestors with pulled values, up to the enclosing composition; ancestors
    // without a blend mode are passed over.
    SkBlendMode hierarchyBlendMode(InputManager& manager) const;

    // The attribute's value in a fresh evaluation shifted by the offset in frames.
    template <typename T> static T valueAtTimeOffset(Attribute* attribute, double offset) {
        InputManager manager(attribute, nullptr, false);
        const context::Scope<context::TimeOffset> shifted(manager, offset);
        return manager.value<T>(attribute);
    }

private:
    void paintMotionBlur(const CompNode& comp, ShapeRendering::PaintInfo info);
    void addCompositionNotifiers();
};
