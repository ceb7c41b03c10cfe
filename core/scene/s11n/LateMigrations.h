#pragma once

namespace s11n {
struct File;
}

namespace orrery {

// The per-type steps of the later format versions, each on the records of an older file.

// "ditheringFilter": "mode" 2 where "brightness" is stored, then "legacy" true.
void setDitheringModeAndLegacy(s11n::File& file);
// "gradientShader" and "multiPointGradientShader" that store "preMultiply": "premultiply" false.
void setGradientPremultiply(s11n::File& file);
// "ditheringFilter": "legacy" true.
void setDitheringLegacy(s11n::File& file);
// Nodes of transform types (by the node registry): a double "rotation" moves to "rotation.z", and
// connections into or out of their "rotation" use "rotation.z".
void moveTransformRotationToZ(s11n::File& file);
// "animationCurve": "legacyConstrain" true.
void setCurvesLegacyConstrain(s11n::File& file);
// "javaScript": "legacyPerformance" true.
void setScriptLegacyPerformance(s11n::File& file);
// "javaScriptDeformer": "mesh." becomes "def." in a text "expression", then "legacyPerformance" true.
void renameDeformerMeshObject(s11n::File& file);
// "javaScript" and "javaScriptDeformer": the words let and const become var in a text "expression".
void replaceScriptDeclarations(s11n::File& file);

} // namespace orrery
