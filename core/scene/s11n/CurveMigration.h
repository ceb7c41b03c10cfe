#pragma once

#include <string>

namespace s11n {
struct File;
}

namespace orrery {

// True for "animationCurveBase" and for every type the node registry defines as derived from it; an
// unknown or empty name gives false, so this needs the node definitions loaded.
bool isAnimationCurveType(const std::string& type);

// Moves every animation curve whose "out" drives an attribute, in the hierarchy, under the nodes it
// drives (appended in text order of the curve ids); a driven node without a hierarchy entry leaves the
// curve nowhere.
void parentCurvesToDrivenNodes(s11n::File& file);

// Turns the legacy layer list of "animationCurve" nodes into list elements whose "data" child holds
// each layer's keyframes.
void convertLegacyAnimationLayers(s11n::File& file);

// Converts the legacy editable path of "editableShape" nodes and the legacy path frames of
// "animationPath" layers into their current forms.
void convertLegacyPaths(s11n::File& file);

// Curves that drive an attribute "on" become "visibilityCurve" nodes, and the keyframes under them hold
// 1 (old value above 0.5) or -1.
void convertVisibilityCurves(s11n::File& file);

} // namespace orrery
