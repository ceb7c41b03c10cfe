#pragma once

#include <string>
#include <vector>

namespace s11n {
struct File;
}

namespace orrery {

// The small per-type steps that brought attributes of older files to their later defaults and units.
// "Add" writes an attribute only where the node lacks it, "set" replaces the whole record, "convert"
// replaces only the value of an existing record.

// "pathDistribution": converts "length" to a double 100 times larger.
void scalePathDistributionLength(s11n::File& file);
// "pathfinder": converts "flip" to its opposite.
void invertPathfinderFlip(s11n::File& file);
// "cogwheelShape" with "radiusOuter" and "radiusInner": sets "radius" to their mean and "thickness" to
// their difference, both carrying the rest of the "radiusOuter" record.
void splitCogwheelRadii(s11n::File& file);
// "arcShape": adds "bezier" false.
void addArcBezier(s11n::File& file);
// "superEllipseShape": adds "push" 2.5 and "bezier" false.
void addSuperEllipseDefaults(s11n::File& file);
// "pinch": adds "active" false.
void addPinchActive(s11n::File& file);
// "fill": adds "blendMode" 14.
void addFillBlendMode(s11n::File& file);
// Every node: converts a "color" holding the text "Brown" to "Blue".
void replaceBrownColor(s11n::File& file);
// "sweepGradientShader": sets "rotation" to the int -90.
void setSweepGradientRotation(s11n::File& file);
// "fill" with "removePremul": sets "premultiply" false.
void setFillPremultiply(s11n::File& file);
// "compNode": fills the children "enabled", "bpm", "offset" and "bars" of "beatMarkers" from the file's
// timeline markers.
void moveBeatMarkersToCompositions(s11n::File& file);
// Nodes of any of the types: adds attrId with the int value.
void addMissingAttribute(s11n::File& file, const std::vector<std::string>& nodeTypes,
                         const std::string& attrId, int value);
// "textShape" whose "textPath" input is connected: sets "verticalAlignment" 3.
void setTextOnPathAlignment(s11n::File& file);
// "dropShadowFilter": adds "amount" (10, 10), "offset" (0, 0) and "shadowColor" opaque black.
void addDropShadowDefaults(s11n::File& file);

} // namespace orrery
