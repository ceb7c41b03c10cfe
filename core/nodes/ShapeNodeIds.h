#pragma once

#include "core/nodes/AttrIds.h"

// The ids of the attributes every shape type inherits from "shape", shared by the sources of ShapeNode.
struct ShapeNodeIds {
    int polyMesh = orrery::attrIdOf("shape", "polyMesh");
    int material = orrery::attrIdOf("shape", "material");
    int stroke = orrery::attrIdOf("shape", "stroke");
    int blendMode = orrery::attrIdOf("shape", "blendMode");
    int frozen = orrery::attrIdOf("shape", "frozen");
    int frozenTransform = orrery::attrIdOf("shape", "frozenTransform");
    int deformers = orrery::attrIdOf("shape", "deformers");
    int filters = orrery::attrIdOf("shape", "filters");
    int motionBlur = orrery::attrIdOf("shape", "motionBlur");
    int motionBlurFilter = orrery::attrIdOf("shape", "motionBlurFilter");
    int masks = orrery::attrIdOf("shape", "masks");
    int trackMattes = orrery::attrIdOf("shape", "trackMattes");
    int clippingMode = orrery::attrIdOf("shape", "clippingMode");
    int matteMode = orrery::attrIdOf("shape", "matteMode");
    int featherAmount = orrery::attrIdOf("shape", "featherAmount");
    int featherMasks = orrery::attrIdOf("shape", "featherMasks");
    int opacity = orrery::attrIdOf("shape", "opacity");
    int guideLayer = orrery::attrIdOf("shape", "guideLayer");
    int excludeFromLayout = orrery::attrIdOf("shape", "excludeFromLayout");
    int fullShape = orrery::attrIdOf("shape", "fullShape");
    int renderShape = orrery::attrIdOf("shape", "renderShape");
    int maskCache = orrery::attrIdOf("shape", "maskCache");
    int matteCache = orrery::attrIdOf("shape", "matteCache");
    int globalTransform = orrery::attrIdOf("shape", "globalTransform");
};

const ShapeNodeIds& shapeIds();

// The attributes of a composition that its shapes read.
struct CompositionIdsForShapes {
    int motionBlur = orrery::attrIdOf("compNode", "motionBlur");
    int motionBlurSamples = orrery::attrIdOf("compNode", "motionBlurSamples");
    int shutterAngle = orrery::attrIdOf("compNode", "shutterAngle");
    int blurCentre = orrery::attrIdOf("compNode", "blurCentre");
    int blurAlign = orrery::attrIdOf("compNode", "blurAlign");
    int resolution = orrery::attrIdOf("compNode", "resolution");
};

const CompositionIdsForShapes& compositionIdsForShapes();
