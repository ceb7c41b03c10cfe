#pragma once

#include "core/scene/s11n/AttributeConversions.h"
#include "core/scene/s11n/AttributeDefaultsMigration.h"
#include "core/scene/s11n/AttributeValueMigration.h"
#include "core/scene/s11n/CurveMigration.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/KeyframeMigration.h"
#include "core/scene/s11n/RecordEdits.h"
#include "core/scene/s11n/Renames.h"

namespace orrery::test {

// Every migration step that works on records, in the order of their version thresholds and each with
// the arguments migration gives it, whatever the file's version: what a file of the oldest version goes
// through. The steps that need node types look them up in the current node registry.
inline void runEveryMigrationStep(s11n::File& file) {
    const auto renameAttributes = [&file](const std::string& type,
                                          std::initializer_list<std::pair<const char*, const char*>> ids) {
        for (s11n::Node& node : file.nodes) {
            if (node.nodeType != type)
                continue;
            for (const auto& [from, to] : ids)
                renameAttribute(node, from, to);
        }
    };
    parentCurvesToDrivenNodes(file);
    renameNodeType(file, "stringManiplator", "stringManipulator");
    renameNodeType(file, "arrayManiplator", "arrayManipulator");
    scalePathDistributionLength(file);
    convertLegacyAnimationLayers(file);
    invertPathfinderFlip(file);
    retargetDynamicIndexConnections(file);
    splitCogwheelRadii(file);
    addArcBezier(file);
    addSuperEllipseDefaults(file);
    addPinchActive(file);
    addFillBlendMode(file);
    convertLegacyPaths(file);
    replaceBrownColor(file);
    setSweepGradientRotation(file);
    for (const AttributeConversion& conversion : attributeConversions(file))
        migrateAttributeValue(file, conversion.nodeType, conversion.attrId, conversion.oldDefault,
                              conversion.convertValue, conversion.convertKeyframe, conversion.convertDriven);
    setFillPremultiply(file);
    TimeOffsetMap offsets;
    computeHierarchyOffsets(file, offsets);
    convertLayersToKeyframeNodes(file, offsets);
    retargetLinearGradientConnections(file);
    convertVisibilityCurves(file);
    renameNodeType(file, "imageFromAssetFolder", "assetFromSmartFolder");
    renameNodeType(file, "conicalGradientShader", "conicalGradientShaderLegacy");
    renameNodeType(file, "conicalGradientShader2", "conicalGradientShader");
    moveBeatMarkersToCompositions(file);
    replaceInConnectionTargets(file, "boundingBox", ".inputShape", ".inputShapes");
    addMissingAttribute(file,
                        {"gradientShader", "multiPointGradientShader", "blendShader", "colorShader",
                         "blendShader", "noiseShader", "imageShader"},
                        "blendMode", 1);
    renameNodeType(file, "halftoneFilter", "halftoneLegacyFilter");
    setTextOnPathAlignment(file);
    renameAttributes("autoCrop", {{"x", "alignX"}, {"y", "alignY"}});
    addDropShadowDefaults(file);
    renameAttributes("particleShape",
                     {{"colorOverLife", "colorOverLifespan"}, {"scaleOverLife", "scaleOverLifespan"}});
    renameAttributes("visualModifier", {{"scaleMultiplier", "scaleStrength"}});
    renameAttributes("planarCamera", {{"cameraPosition", "position"},
                                      {"cameraRotation", "rotation"},
                                      {"cameraPositionOffset", "positionOffset"}});
    replaceInConnectionTargets(file, "planarCamera", ".cameraPosition", ".position");
    replaceInConnectionTargets(file, "planarCamera", ".cameraRotation", ".rotation");
    replaceInConnectionTargets(file, "planarCamera", ".cameraPositionOffset", ".positionOffset");
}

} // namespace orrery::test
