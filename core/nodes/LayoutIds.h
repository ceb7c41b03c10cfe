#pragma once

#include "core/nodes/AttrIds.h"

// The attributes that layout groups read on themselves and on their children. Every shape type shares
// the ids of the "shape" definition, so one lookup there serves all children.
struct LayoutIds {
    int polyMesh = orrery::attrIdOf("shape", "polyMesh");
    int fullShape = orrery::attrIdOf("shape", "fullShape");
    int pivot = orrery::attrIdOf("shape", "pivot");
    int layoutTransform = orrery::attrIdOf("shape", "layoutTransform");
    int horizontalLayoutAlignment = orrery::attrIdOf("shape", "horizontalLayoutAlignment");
    int verticalLayoutAlignment = orrery::attrIdOf("shape", "verticalLayoutAlignment");
    int needReset = orrery::attrIdOf("layoutGroupBase", "needReset");
    int outLayoutSize = orrery::attrIdOf("layoutGroupBase", "outLayoutSize");
    int drawExtents = orrery::attrIdOf("layoutGroupBase", "drawExtents");
    int color = orrery::attrIdOf("layoutGroupBase", "color");
    int maximumSize = orrery::attrIdOf("layoutGroupBase", "maximumSize");
    int minimumSize = orrery::attrIdOf("layoutGroupBase", "minimumSize");
    int orderingPolicy = orrery::attrIdOf("layoutGroupBase", "orderingPolicy");
    int shuffleSeed = orrery::attrIdOf("layoutGroupBase", "shuffleSeed");
    int flipOrder = orrery::attrIdOf("layoutGroupBase", "flipOrder");
    int useFixedSize = orrery::attrIdOf("spacerItem", "useFixedSize");
    int outColumnWidths = orrery::attrIdOf("gridLayoutRow", "outColumnWidths");
    int minimumColumnWidth = orrery::attrIdOf("gridLayoutRow", "minimumColumnWidth");
};

const LayoutIds& layoutIds();

// "verticalAlignment" of text layers, which only text shapes declare; -1 while no such type is defined.
int textVerticalAlignmentId();
