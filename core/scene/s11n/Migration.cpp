#include "core/scene/s11n/Migration.h"

#include "core/scene/s11n/AttributeConversions.h"
#include "core/scene/s11n/AttributeDefaultsMigration.h"
#include "core/scene/s11n/AttributeValueMigration.h"
#include "core/scene/s11n/CurveMigration.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/KeyframeMigration.h"
#include "core/scene/s11n/LateMigrations.h"
#include "core/scene/s11n/RecordEdits.h"
#include "core/scene/s11n/Renames.h"
#include "core/scene/s11n/Version.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace orrery {
namespace {

struct Step {
    const char* threshold;
    std::function<void(s11n::File&)> run;
};

void renameAttributes(s11n::File& file, const char* type,
                      std::initializer_list<std::pair<const char*, const char*>> renames) {
    for (s11n::Node& node : file.nodes) {
        if (node.nodeType != type)
            continue;
        for (const auto& [from, to] : renames)
            renameAttribute(node, from, to);
    }
}

// The conversions of one threshold, run as the value migration wants them.
void convertAttributes(s11n::File& file, const char* threshold) {
    for (const AttributeConversion& conversion : attributeConversions(file)) {
        if (conversion.threshold == threshold)
            migrateAttributeValue(file, conversion.nodeType, conversion.attrId, conversion.oldDefault,
                                  conversion.convertValue, conversion.convertKeyframe,
                                  conversion.convertDriven);
    }
}

const std::vector<Step>& steps() {
    static const std::vector<Step> table = {
        {"1.0.1",
         [](s11n::File& file) {
             parentCurvesToDrivenNodes(file);
             renameNodeType(file, "stringManiplator", "stringManipulator");
             renameNodeType(file, "arrayManiplator", "arrayManipulator");
         }},
        {"1.0.2", scalePathDistributionLength},
        {"1.0.3", convertLegacyAnimationLayers},
        {"1.0.4", invertPathfinderFlip},
        {"1.0.5", retargetDynamicIndexConnections},
        {"1.0.6", splitCogwheelRadii},
        {"1.0.7",
         [](s11n::File& file) {
             addArcBezier(file);
             addSuperEllipseDefaults(file);
         }},
        {"1.0.8", addPinchActive},
        {"1.0.9", addFillBlendMode},
        {"1.0.10", convertLegacyPaths},
        {"1.0.11", replaceBrownColor},
        {"1.0.12", setSweepGradientRotation},
        {"1.0.14", [](s11n::File& file) { convertAttributes(file, "1.0.14"); }},
        {"1.0.15", [](s11n::File& file) { convertAttributes(file, "1.0.15"); }},
        {"1.0.18", setFillPremultiply},
        {"1.0.19",
         [](s11n::File& file) {
             TimeOffsetMap offsets;
             computeHierarchyOffsets(file, offsets);
             convertLayersToKeyframeNodes(file, offsets);
             retargetLinearGradientConnections(file);
         }},
        {"1.0.20", convertVisibilityCurves},
        {"1.0.21",
         [](s11n::File& file) { renameNodeType(file, "imageFromAssetFolder", "assetFromSmartFolder"); }},
        {"1.0.22",
         [](s11n::File& file) {
             renameNodeType(file, "conicalGradientShader", "conicalGradientShaderLegacy");
             renameNodeType(file, "conicalGradientShader2", "conicalGradientShader");
             moveBeatMarkersToCompositions(file);
         }},
        {"1.0.23",
         [](s11n::File& file) {
             replaceInConnectionTargets(file, "boundingBox", ".inputShape", ".inputShapes");
         }},
        {"1.0.24",
         [](s11n::File& file) {
             addMissingAttribute(file,
                                 {"gradientShader", "multiPointGradientShader", "blendShader", "colorShader",
                                  "noiseShader", "imageShader"},
                                 "blendMode", 1);
         }},
        {"1.0.25", setDitheringModeAndLegacy},
        {"1.0.26",
         [](s11n::File& file) {
             setGradientPremultiply(file);
             renameNodeType(file, "halftoneFilter", "halftoneLegacyFilter");
         }},
        {"1.0.26", setDitheringLegacy},
        {"1.0.28", moveTransformRotationToZ},
        {"1.0.29", setTextOnPathAlignment},
        {"1.0.30", setCurvesLegacyConstrain},
        {"1.0.31",
         [](s11n::File& file) {
             renameAttributes(file, "autoCrop", {{"x", "alignX"}, {"y", "alignY"}});
         }},
        {"1.0.32", addDropShadowDefaults},
        {"1.0.33",
         [](s11n::File& file) {
             renameAttributes(
                 file, "particleShape",
                 {{"colorOverLife", "colorOverLifespan"}, {"scaleOverLife", "scaleOverLifespan"}});
             renameAttributes(file, "visualModifier", {{"scaleMultiplier", "scaleStrength"}});
         }},
        {"1.0.34",
         [](s11n::File& file) {
             renameAttributes(file, "planarCamera",
                              {{"cameraPosition", "position"},
                               {"cameraRotation", "rotation"},
                               {"cameraPositionOffset", "positionOffset"}});
             replaceInConnectionTargets(file, "planarCamera", ".cameraPosition", ".position");
             replaceInConnectionTargets(file, "planarCamera", ".cameraRotation", ".rotation");
             replaceInConnectionTargets(file, "planarCamera", ".cameraPositionOffset", ".positionOffset");
         }},
        {"1.0.35", setScriptLegacyPerformance},
        {"1.0.36", renameDeformerMeshObject},
        {"1.0.37",
         [](s11n::File& file) {
             addMissingAttribute(file,
                                 {"triToneFilter", "invert", "hsvAdjustmentFilter", "gammaCorrectionFilter",
                                  "sharpenFilter", "ditheringFilter", "gradientMapFilter"},
                                 "blendMode", 3);
         }},
        {"1.0.39", replaceScriptDeclarations},
    };
    return table;
}

} // namespace

void migrateFile(s11n::File& file) {
    if (file.migrated)
        return;
    for (const Step& step : steps()) {
        if (compareVersionStrings(file.version, step.threshold))
            step.run(file);
    }
    file.migrated = true;
}

} // namespace orrery
