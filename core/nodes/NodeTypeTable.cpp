#include "core/nodes/NodeTypeTable.h"

#include "core/graph/AnimationCurvePath.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/AnimationControlNode.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/AssetNode.h"
#include "core/nodes/ColorArrayNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/ComponentNode.h"
#include "core/nodes/CompositionReference.h"
#include "core/nodes/EditableShape.h"
#include "core/nodes/GridLayoutGroup.h"
#include "core/nodes/GridLayoutRow.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/IndexableArrayNode.h"
#include "core/nodes/KeyframeNode.h"
#include "core/nodes/LayoutGroup.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/RigControlNode.h"
#include "core/nodes/SchedulingGroup.h"
#include "core/nodes/ScriptNodeFactories.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/SpacerItem.h"
#include "core/nodes/TimeMarkerNode.h"
#include "core/nodes/VisibilityCurve.h"
#include "core/nodes/behaviours/AddDivisionsUtil.h"
#include "core/nodes/behaviours/AlignBehaviours.h"
#include "core/nodes/behaviours/AreaRange.h"
#include "core/nodes/behaviours/BendBehaviour.h"
#include "core/nodes/behaviours/BevelBehaviour.h"
#include "core/nodes/behaviours/BlendBehaviours.h"
#include "core/nodes/behaviours/BooleanBehaviour.h"
#include "core/nodes/behaviours/BoundingBoxSnap.h"
#include "core/nodes/behaviours/ColorMaterialNode.h"
#include "core/nodes/behaviours/FalloffShape.h"
#include "core/nodes/behaviours/FlareBehaviour.h"
#include "core/nodes/behaviours/FrameBehaviour.h"
#include "core/nodes/behaviours/IndexToColor.h"
#include "core/nodes/behaviours/MathNodes.h"
#include "core/nodes/behaviours/MixerBehaviour.h"
#include "core/nodes/behaviours/MorphBehaviour.h"
#include "core/nodes/behaviours/MotionStretchBehaviour.h"
#include "core/nodes/behaviours/NoiseBehaviour.h"
#include "core/nodes/behaviours/NoiseGenerators.h"
#include "core/nodes/behaviours/OscillatorBehaviour.h"
#include "core/nodes/behaviours/PathfinderBehaviour.h"
#include "core/nodes/behaviours/RandomBehaviour.h"
#include "core/nodes/behaviours/RoundBehaviour.h"
#include "core/nodes/behaviours/SoundBehaviour.h"
#include "core/nodes/behaviours/SpringDeformer.h"
#include "core/nodes/behaviours/SquashAndStretchBehaviour.h"
#include "core/nodes/behaviours/SquetchBehaviour.h"
#include "core/nodes/behaviours/StaggerBehaviour.h"
#include "core/nodes/behaviours/StringArray.h"
#include "core/nodes/behaviours/StrokeMaterialNode.h"
#include "core/nodes/behaviours/SubMeshBehaviour.h"
#include "core/nodes/behaviours/TargetBehaviours.h"
#include "core/nodes/behaviours/ValueArrayNode.h"
#include "core/nodes/behaviours/ValueBehaviours.h"
#include "core/nodes/behaviours/VoxelizeBehaviour.h"
#include "core/nodes/charts/BarChart.h"
#include "core/nodes/charts/Chart.h"
#include "core/nodes/charts/PieChart.h"
#include "core/nodes/distributions/CircleDistribution.h"
#include "core/nodes/distributions/CrossingDistributions.h"
#include "core/nodes/distributions/CurveDistributions.h"
#include "core/nodes/distributions/CustomDistribution.h"
#include "core/nodes/distributions/GridDistributions.h"
#include "core/nodes/distributions/ListDistributions.h"
#include "core/nodes/distributions/MaskDistribution.h"
#include "core/nodes/distributions/MeshDistribution.h"
#include "core/nodes/distributions/ParticleDistribution.h"
#include "core/nodes/distributions/PathDistribution.h"
#include "core/nodes/distributions/RandomDistribution.h"
#include "core/nodes/distributions/ReorderDistributions.h"
#include "core/nodes/distributions/ShapeDistributions.h"
#include "core/nodes/layouts/ApplyLayout.h"
#include "core/nodes/layouts/GridLayout.h"
#include "core/nodes/layouts/LayoutShape.h"
#include "core/nodes/layouts/RowLayouts.h"
#include "core/nodes/shapes/BackgroundShape.h"
#include "core/nodes/shapes/BasicShapes.h"
#include "core/nodes/shapes/ConnectShape.h"
#include "core/nodes/shapes/CustomShape.h"
#include "core/nodes/shapes/DuplicatorShape.h"
#include "core/nodes/shapes/FootageShape.h"
#include "core/nodes/shapes/FormulaShapes.h"
#include "core/nodes/shapes/LineGenerators.h"
#include "core/nodes/shapes/OutlineShape.h"
#include "core/nodes/shapes/PatternShape.h"
#include "core/nodes/shapes/PrimitiveGenerators.h"
#include "core/nodes/shapes/RayShape.h"
#include "core/nodes/shapes/ShapeOffset.h"
#include "core/nodes/shapes/ShortestPath.h"
#include "core/nodes/shapes/SimpleBlendShape.h"

namespace orrery {
namespace {

template <typename T>
void bindRow(NodeClassRegistry& registry, const std::string& type, IShaderProvider*, ITextureProvider*) {
    registry.bindClass<T>(type);
}

template <std::unique_ptr<NodeBase> (*Make)()>
void bindMade(NodeClassRegistry& registry, const std::string& type, IShaderProvider*, ITextureProvider*) {
    registry.setCreator(type, Make);
}

// The class of the row is not built yet.
constexpr NodeTypeBinder pending = nullptr;

} // namespace

const std::array<NodeTypeRow, 371>& nodeTypeTable() {
    static const std::array<NodeTypeRow, 371> table = {{
        {"shape", "ShapeNode", bindRow<ShapeNode>},
        {"group", "GroupNode", bindRow<GroupNode>},
        {"component", "ComponentNode", bindRow<ComponentNode>},
        {"asset", "AssetNode", bindRow<AssetNode>},
        {"compNode", "CompNode", bindRow<CompNode>},
        {"animationCurve", "AnimationCurveNode", bindRow<AnimationCurveNode>},
        {"animationPath", "AnimationCurvePath", bindRow<AnimationCurvePath>},
        {"compositionReference", "CompositionReference", bindRow<CompositionReference>},
        {"animationControl", "AnimationControlNode", bindRow<AnimationControlNode>},
        {"rigControl", "RigControlNode", bindRow<RigControlNode>},
        {"indexableArray", "IndexableArrayNode", bindRow<IndexableArrayNode>},
        {"colorArray", "ColorArrayNode", bindRow<ColorArrayNode>},
        {"editableShape", "EditableShape", bindRow<EditableShape>},
        {"timeMarker", "TimeMarkerNode", bindRow<TimeMarkerNode>},
        {"timeMarkerFolder", "TimeMarkerFolder", bindRow<TimeMarkerFolder>},
        {"keyframe", "KeyframeNode", bindRow<KeyframeNode>},
        {"schedulingGroup", "SchedulingGroup", bindRow<SchedulingGroup>},
        {"layoutGroup", "LayoutGroup", bindRow<LayoutGroup>},
        {"gridLayoutGroup", "GridLayoutGroup", bindRow<GridLayoutGroup>},
        {"gridLayoutRow", "GridLayoutRow", bindRow<GridLayoutRow>},
        {"layoutGroupBase", "LayoutGroupBase", bindRow<LayoutGroupBase>},
        {"visibilityCurve", "VisibilityCurve", bindRow<VisibilityCurve>},
        {"planarCamera", "PlanarCamera", bindRow<PlanarCamera>},
        {"distributionEmitter", "DistributionEmitter", pending},
        {"particleShape", "ParticleShape", pending},
        {"particleEmitter", "ParticlesEmitter", pending},
        {"flowFieldModifier", "FlowFieldModifier", pending},
        {"turbulenceModifier", "TurbulenceModifier", pending},
        {"visualModifier", "VisualModifier", pending},
        {"forceModifier", "ForceModifier", pending},
        {"collisionModifier", "CollisionModifier", pending},
        {"imageModifier", "ImageModifier", pending},
        {"goalModifier", "GoalModifier", pending},
        {"pathModifier", "PathModifier", pending},
        {"speedModifier", "SpeedModifier", pending},
        {"magneticModifier", "MagneticModifier", pending},
        {"vortexModifier", "VortexModifier", pending},
        {"dataModifier", "DataModifier", pending},
        {"dragField", "DragField", pending},
        {"directionField", "DirectionField", pending},
        {"kilnDynamicsShape", "KilnDynamicsShape", pending},
        {"pinConstraint", "PinConstraint", pending},
        {"colorCollisionEvent", "ColorCollisionEvent", pending},
        {"attractorField", "AttractorField", pending},
        {"impulseCollisionEvent", "ImpulseCollisionEvent", pending},
        {"stickyCollisionEvent", "StickyCollisionEvent", pending},
        {"distanceConstraint", "DistanceConstraint", pending},
        {"bridgeConstraint", "BridgeConstraint", pending},
        {"visibilityCollisionEvent", "VisibilityCollisionEvent", pending},
        {"bodySettingCollisionEvent", "BodySettingCollisionEvent", pending},
        {"noise", "noiseBehaviour", bindRow<noiseBehaviour>},
        {"simplexNoise", "simplexNoise", bindRow<simplexNoise>},
        {"flowFieldNoise", "flowFieldNoise", bindRow<flowFieldNoise>},
        {"valueNoise", "valueNoise", bindRow<valueNoise>},
        {"cellularNoise", "cellularNoise", bindRow<cellularNoise>},
        {"cubicNoise", "cubicNoise", bindRow<cubicNoise>},
        {"squetch", "squetchBehaviour", bindRow<squetchBehaviour>},
        {"squashAndStretch", "squashAndStretchBehaviour", bindRow<squashAndStretchBehaviour>},
        {"spring", "springDeformer", bindRow<springDeformer>},
        {"pathfinder", "pathfinderBehaviour", bindRow<pathfinderBehaviour>},
        {"random", "randomBehaviour", bindRow<randomBehaviour>},
        {"oscillator", "oscillatorBehaviour", bindRow<oscillatorBehaviour>},
        {"wave", "waveBehaviour", pending},
        {"reversePathUtility", "ReversePathUtility", pending},
        {"travel", "TravelBehaviour", pending},
        {"normalizePathUtility", "NormalizePathUtility", pending},
        {"removeContoursUtility", "RemoveContoursUtility", pending},
        {"mergeShape", "MergePathsShape", pending},
        {"math", "MathNode", bindRow<MathNode>},
        {"math2", "Math2Node", bindRow<Math2Node>},
        {"math3", "Math3Node", bindRow<Math3Node>},
        {"comparison", "ComparisonNode", bindRow<ComparisonNode>},
        {"logic", "LogicNode", bindRow<LogicNode>},
        {"falloff", "falloffShape", bindRow<falloffShape>},
        {"smoother", "smootherBehaviour", bindRow<smootherBehaviour>},
        {"motionStretch", "motionStretchBehaviour", bindRow<motionStretchBehaviour>},
        {"ifElse", "ifElseNode", bindRow<ifElseNode>},
        {"stagger", "staggerBehaviour", bindRow<staggerBehaviour>},
        {"boundingBoxConstraint", "boundingBoxSnap", bindRow<boundingBoxSnap>},
        {"autoAnimate", "AutoAnimateBehaviour", pending},
        {"morph", "morphBehaviour", bindRow<morphBehaviour>},
        {"sound", "soundBehaviour", bindRow<soundBehaviour>},
        {"flare", "flareBehaviour", bindRow<flareBehaviour>},
        {"behaviourMixer", "mixerBehaviour", bindRow<mixerBehaviour>},
        {"bend", "bendBehaviour", bindRow<bendBehaviour>},
        {"frame", "frameBehaviour", bindRow<frameBehaviour>},
        {"subMesh", "subMeshBehaviour", bindRow<subMeshBehaviour>},
        {"bevel", "bevelBehaviour", bindRow<bevelBehaviour>},
        {"boolean", "booleanBehaviour", bindRow<booleanBehaviour>},
        {"colorMaterial", "ColorMaterialNode", bindRow<ColorMaterialNode>},
        {"strokeMaterial", "StrokeMaterialNode", bindRow<StrokeMaterialNode>},
        {"materialBehaviourColor", "MaterialBehaviourColorNode", pending},
        {"materialBehaviourAlpha", "MaterialBehaviourAlphaNode", pending},
        {"materialBehaviourSwapColor", "MaterialBehaviourColorSwap", pending},
        {"materialBehaviourHSV", "MaterialBehaviourHSVNode", pending},
        {"voxelize", "voxelizeBehaviour", bindRow<voxelizeBehaviour>},
        {"value", "valueBehaviour", bindRow<valueBehaviour>},
        {"value2", "value2Behaviour", bindRow<value2Behaviour>},
        {"value3", "value3Behaviour", bindRow<value3Behaviour>},
        {"areaRange", "areaRangeUtil", bindRow<areaRangeUtil>},
        {"modulate", "modulateBehaviour", bindRow<modulateBehaviour>},
        {"indexToColor", "indexToColor", bindRow<indexToColor>},
        {"lookAt", "lookAtBehaviour", bindRow<lookAtBehaviour>},
        {"round", "roundBehaviour", bindRow<roundBehaviour>},
        {"align", "alignBehaviour", bindRow<alignBehaviour>},
        {"autoCrop", "autoCropBehaviour", bindRow<autoCropBehaviour>},
        {"addDivisions", "AddDivisionsUtil", bindRow<AddDivisionsUtil>},
        {"distance", "distanceBehaviour", bindRow<distanceBehaviour>},
        {"valueArray", "ValueArrayNode", bindRow<ValueArrayNode>},
        {"textArray", "StringArray", bindRow<StringArray>},
        {"colorBlend", "colorBlendBehaviour", bindRow<colorBlendBehaviour>},
        {"valueBlend", "valueBlend", bindRow<valueBlend>},
        {"value2Blend", "value2Blend", pending},
        {"value3Blend", "value3Blend", pending},
        {"positionBlend", "positionBlend", pending},
        {"rubberHoseLimb", "rubberHose", pending},
        {"value2Array", "Value2ArrayNode", pending},
        {"value3Array", "Value3ArrayNode", pending},
        {"materialSampler", "materialBehaviour", pending},
        {"imageSampler", "ImageSampler", pending},
        {"getVector", "vectorBehaviour", pending},
        {"skew", "skewBehaviour", pending},
        {"pinch", "pinchDeformer", pending},
        {"curvesToLines", "CurvesToLinesNode", pending},
        {"pushAlongVector", "vectorDeformer", pending},
        {"blendSubMeshPositions", "blendSubMeshPositions", pending},
        {"manipulator", "ManipulatorBehaviourNode", pending},
        {"3dMatrix", "threeDCameraBehaviour", pending},
        {"applyDistribution", "ApplyDistributionNode", pending},
        {"visibility", "VisibilityBehaviour", pending},
        {"spreadsheet", "spreadsheet", pending},
        {"spreadsheetLookup", "spreadsheetLookup", pending},
        {"applyLayout", "applyLayout", bindRow<applyLayout>},
        {"rectPatternShape", "rectPatternShape", pending},
        {"lineRectPatternGenerator", "linePattern", pending},
        {"ringRectPatternGenerator", "ringPattern", pending},
        {"skeleton", "Skeleton", pending},
        {"bone", "Bone", pending},
        {"skinning", "skinningDeformer", pending},
        {"inverseKinematicsControl", "IKControl", pending},
        {"glowFilter", "SimpleGlow", pending},
        {"thresholdFilter", "Threshold", pending},
        {"shiftChannels", "ShiftChannels", pending},
        {"blackAndWhite", "BlackAndWhite", pending},
        {"brightnessAndContrast", "BrightnessAndContrast", pending},
        {"pixelateFilter", "PixelateFilter", pending},
        {"chromaticAberrationFilter", "ChromaticAberrationFilter", pending},
        {"halftoneFilter", "HalftoneFilter", pending},
        {"halftoneLegacyFilter", "HalftoneLegacyFilter", pending},
        {"crtScanLines", "CRTScanLines", pending},
        {"quarnelFilter", "QuarnelFilter", pending},
        {"frostedGlassFilter", "FrostedGlassFilter", pending},
        {"distortionFilter", "DistortionFilter", pending},
        {"displacementUtility", "DisplacementUtility", pending},
        {"rgbSplitFilter", "RGBSplitFilter", pending},
        {"pixelSortingFilter", "PixelSortFilter", pending},
        {"blurFilter", "TmpBlurFilter", pending},
        {"gaussianBlurFilter", "GaussianBlur", pending},
        {"backgroundBlurFilter", "BackgroundBlur", pending},
        {"skslFilter", "SkSLRenderEffect", pending},
        {"gradientShader", "GradientShader", pending},
        {"checkerboardShader", "CheckerboardShader", pending},
        {"linearGradientShader", "gradientShaderFuncs::Linear", pending},
        {"radialGradientShader", "gradientShaderFuncs::Radial", pending},
        {"shapeGradientShader", "gradientShaderFuncs::Shape", pending},
        {"sweepGradientShader", "gradientShaderFuncs::Sweep", pending},
        {"conicalGradientShaderLegacy", "gradientShaderFuncs::Cone", pending},
        {"conicalGradientShader", "gradientShaderFuncs::Cone2", pending},
        {"colorShader", "ColorShader", pending},
        {"skslShader", "SkSLShaderNode", pending},
        {"blendShader", "BlendShader", pending},
        {"voronoiShader", "VoronoiShader", pending},
        {"multiPointGradientShader", "MultiPointGradientShader", pending},
        {"dropShadowFilter", "DropShadowFilter", pending},
        {"gaussianDropShadowFilter", "GaussianDropShadowFilter", pending},
        {"innerShadowFilter", "InnerShadowFilter", pending},
        {"maskBlurFilter", "MaskBlurFilter", pending},
        {"shapeToShader", "ShapeToShaderNode", pending},
        {"venetianBlinds", "VenetianBlindsMask", pending},
        {"vignetteFilter", "VignetteFilter", pending},
        {"triToneFilter", "TriToneEffect", pending},
        {"levels", "LevelsFilter", pending},
        {"fill", "skslFill", pending},
        {"linearWipe", "LinearWipe", pending},
        {"radialWipe", "RadialWipe", pending},
        {"hueSaturationLightness", "HSL", pending},
        {"invert", "InvertFilter", pending},
        {"slitScanFilter", "SlitScanFilter", pending},
        {"gradientMapFilter", "GradientMapFilter", pending},
        {"stripesFilter", "StripesFilter", pending},
        {"scrapeFilter", "ScrapeFilter", pending},
        {"sharpenFilter", "SharpenFilter", pending},
        {"grainFilter", "GrainFilter", pending},
        {"motionBlurFilter", "MotionBlurFilter", pending},
        {"edgeDetection", "EdgeDetectionFilter", pending},
        {"hsvAdjustmentFilter", "HSVAdjustmentFilter", pending},
        {"gammaCorrectionFilter", "GammaCorrectionFilter", pending},
        {"posterizeFilter", "PosterizeFilter", pending},
        {"mirrorFilter", "MirrorFilter", pending},
        {"imageShader", "ImageShader", pending},
        {"noiseShader", "NoiseShaderNode", pending},
        {"ditheringFilter", "DitheringFilter", pending},
        {"basicShape", "basicShapes", bindRow<basicShapes>},
        {"duplicator", "duplicatorShape", bindRow<duplicatorShape>},
        {"gridDistribution", "distributions::grid", bindRow<distributions::grid>},
        {"circleDistribution", "circleDistribution", bindRow<circleDistribution>},
        {"pathDistribution", "pathDistribution", bindRow<pathDistribution>},
        {"voxelizeDistribution", "voxelizeDistribution", bindRow<voxelizeDistribution>},
        {"randomDistribution", "randomDistribution", bindRow<randomDistribution>},
        {"epicycloid", "distributions::epicycloid", bindRow<distributions::epicycloid>},
        {"epitrochoid", "distributions::epitrochoid", bindRow<distributions::epitrochoid>},
        {"roseDistribution", "distributions::rose", bindRow<distributions::rose>},
        {"intersectionDistribution", "intersectionDistribution", bindRow<intersectionDistribution>},
        {"fibonacciDistribution", "distributions::fibonacci", bindRow<distributions::fibonacci>},
        {"linearDistribution", "distributions::linear", bindRow<distributions::linear>},
        {"pointToVector", "distributions::pointToVector", bindRow<distributions::pointToVector>},
        {"customDistribution", "distributions::custom", bindRow<distributions::custom>},
        {"particleDistribution", "distributions::particle", bindRow<distributions::particle>},
        {"pointDistribution", "distributions::point", bindRow<distributions::point>},
        {"arrayDistribution", "ArrayDistributionNode", bindRow<ArrayDistributionNode>},
        {"shapePointDistribution", "shapePointDistribution", bindRow<shapePointDistribution>},
        {"shapeEdgeDistribution", "shapeEdgeDistribution", bindRow<shapeEdgeDistribution>},
        {"meshDistribution", "meshDistribution", bindRow<meshDistribution>},
        {"mathDistribution", "mathDistribution", bindRow<mathDistribution>},
        {"maskDistribution", "maskDistribution", bindRow<maskDistribution>},
        {"shuffleDistribution", "shuffleDistribution", bindRow<shuffleDistribution>},
        {"sortDistribution", "SortDistribution", bindRow<SortDistribution>},
        {"customShape", "customShape", bindRow<customShape>},
        {"shapeOffset", "shapeOffset", bindRow<shapeOffset>},
        {"rectangleShape", "primRectangle", bindRow<primRectangle>},
        {"polygonShape", "polygonNode", bindRow<polygonNode>},
        {"superEllipseShape", "superEllipseNode", bindRow<superEllipseNode>},
        {"starShape", "starNode", bindRow<starNode>},
        {"arcShape", "arcEllipseNode", bindRow<arcEllipseNode>},
        {"ringShape", "ringEllipseNode", bindRow<ringEllipseNode>},
        {"ellipseShape", "ellipseNode", bindRow<ellipseNode>},
        {"superShape", "superShapeNode", bindRow<superShapeNode>},
        {"circleShape", "circleNode", bindRow<circleNode>},
        {"connectShape", "connectShape", bindRow<connectShape>},
        {"basicLine", "basicLine", bindRow<basicLine>},
        {"simpleLine", "lineGenerators::line", bindRow<lineGenerators::line>},
        {"spiralLine", "lineGenerators::spiral", bindRow<lineGenerators::spiral>},
        {"bezierLine", "lineGenerators::bezier", bindRow<lineGenerators::bezier>},
        {"rayLine", "rayShape", bindRow<rayShape>},
        {"outline", "outlineShape", bindRow<outlineShape>},
        {"patternShape", "patternShape", bindRow<patternShape>},
        {"chartShape", "Chart", bindRow<Chart>},
        {"pieChart", "PieChart", bindRow<PieChart>},
        {"lineChart", "LineChart", bindRow<LineChart>},
        {"barChart", "BarChart", bindRow<BarChart>},
        {"testFft", "simpleBlendShape", bindRow<simpleBlendShape>},
        {"backgroundShape", "backgroundShape", bindRow<backgroundShape>},
        {"footageShape", "footageShape", bindRow<footageShape>},
        {"trails", "trailsShape", pending},
        {"celAnimationShape", "cellAnimationShape", pending},
        {"convexHull", "convexHull", pending},
        {"extrude", "extrude", pending},
        {"cornerPinShape", "CornerPinShape", pending},
        {"pointsToCurve", "pointsToCurve", pending},
        {"quadTreeShape", "quadTreeShape", pending},
        {"transformDistribution", "transformDistribution", bindRow<transformDistribution>},
        {"capsuleShape", "CapsuleShape", pending},
        {"cogwheelShape", "CogShape", pending},
        {"cogwheelGearShape", "CogTechnicalShape", pending},
        {"arrowShape", "ArrowShape", pending},
        {"basicArrowHead", "basicArrowHead", pending},
        {"barbedHead", "barbedHead", pending},
        {"chevronHead", "chevronHead", pending},
        {"circleHead", "circleHead", pending},
        {"boxHead", "boxHead", pending},
        {"gridLayout", "gridLayout", bindRow<gridLayout>},
        {"horizontalLayout", "horizontalLayout", bindRow<horizontalLayout>},
        {"verticalLayout", "verticalLayout", bindRow<verticalLayout>},
        {"layoutShape", "layoutShape", bindRow<layoutShape>},
        {"spacerItem", "SpacerItem", bindRow<SpacerItem>},
        {"imageToShapes", "imageToShapes", pending},
        {"typeShape", "legacyTextShape", pending},
        {"textShape", "TextShape", pending},
        {"applyFontSize", "ApplyFontSizeNode", pending},
        {"applyTypeface", "ApplyFontNode", pending},
        {"applyCharacterSpacing", "ApplyCharacterSpacing", pending},
        {"applyTextFill", "ApplyTextMaterialNode", pending},
        {"textTimecode", "generators::Timecode", pending},
        {"textHash", "generators::Hash", pending},
        {"textValue", "generators::Number", pending},
        {"textHex", "generators::Hex", pending},
        {"textFormatted", "generators::FormattedText", pending},
        {"textNumber", "randomNumberStrings", pending},
        {"textDate", "randomDate", pending},
        {"subBoundingBox", "subBoundingBox", pending},
        {"svgShape", "SVGNode", pending},
        {"formattedDateAndTime", "generators::FormattedDateAndTime", pending},
        {"shortestPath", "ShortestPath", bindRow<ShortestPath>},
        {"assetFromSmartFolder", "AssetFromAssetFolder", pending},
        {"numberRange", "NumberRangeUtil", pending},
        {"numberRangeToColor", "NumberRangeToColorUtil", pending},
        {"numberRangeBase", "NumberRangeUtilBase", pending},
        {"numberRangeToColorBase", "NumberRangeToColorUtilBase", pending},
        {"areaRangeBase", "areaRangeUtilBase", bindRow<areaRangeUtilBase>},
        {"cleanUp", "CleanUpUtil", pending},
        {"resamplePath", "RemapPathsUtil", pending},
        {"measure", "MeasureUtil", pending},
        {"pathLength", "PathLengthUtil", pending},
        {"countSubMeshes", "CountSubMeshesUtil", pending},
        {"stringManipulator", "StringManiuplationUtility", pending},
        {"shuffleString", "StringManipulators::Shuffle", pending},
        {"resizeString", "StringManipulators::Resize", pending},
        {"replaceString", "StringManipulators::Replace", pending},
        {"changeStringCase", "StringManipulators::ChangeCase", pending},
        {"concatenateStringArray", "StringManipulators::Concatenate", pending},
        {"transitionString", "StringManipulators::Transition", pending},
        {"subString", "StringManipulators::SubStr", pending},
        {"regexString", "StringManipulators::RegEx", pending},
        {"string", "SimpleString", pending},
        {"localTime", "DateAndTime", pending},
        {"boundingBox", "BoundingBox", pending},
        {"radius", "Radius", pending},
        {"assetArray", "AssetArrayUtil", pending},
        {"stringFromAsset", "AssetToString", pending},
        {"resizeArray", "ArrayManipulators::Resize", pending},
        {"arrayManipulator", "ArrayManiuplationUtility", pending},
        {"sortArray", "ArrayManipulators::Sort", pending},
        {"shuffleArray", "ArrayManipulators::Shuffle", pending},
        {"manipulateArray", "ArrayManipulators::Manipulate", pending},
        {"fillRule", "FillRuleUtility", pending},
        {"getSubMeshTransform", "GetSubMeshTransform", pending},
        {"subdivide", "SubdivideUtility", pending},
        {"compConstraint", "CompositionConstraint", pending},
        {"stringArray", "StringArrayUtility", pending},
        {"flattenShapeLayers", "FlattenUtility", pending},
        {"pathOffsetBehaviour", "PathOffsetBehaviour", pending},
        {"null", "NullUtility", pending},
        {"componentConstraint", "ConstraintNode", pending},
        {"transformConstraint", "TransformConstraint", pending},
        {"edgeConstraint", "edgeConstraint", pending},
        {"pointConstraint", "pointConstraint", pending},
        {"isWithin", "WithinUtil", pending},
        {"shaderArray", "ShaderArray", pending},
        {"meshArray", "MeshArray", pending},
        {"editablePathArray", "EditablePathArray", pending},
        {"gradientBuilder", "BuildGradient", pending},
        {"contextIndex", "ContextIndexNode", pending},
        {"blendShape", "BlendShape", pending},
        {"stringGenerator", "StringGenerator", pending},
        {"simpleMeshSolver", "SimpleMeshSolver", pending},
        {"simpleValue2Solver", "SimpleValue2Solver", pending},
        {"simpleValueSolver", "SimpleValueSolver", pending},
        {"gradientStopArray", "GradientStopArray", pending},
        {"growthSolver", "GrowthSolver", pending},
        {"accumulator", "AccumulatorNode", pending},
        {"lengthContext", "LengthContextUtility", pending},
        {"typeface", "TypefaceNode", pending},
        {"typefaceArray", "TypefaceArrayNode", pending},
        {"measureText", "MeasureTextUtility", pending},
        {"velocityContext", "VelocityContext", pending},
        {"velocityMagnitudeContext", "VelocityMagnitude", pending},
        {"sequence", "SequenceUtility", pending},
        {"stringLength", "StringLength", pending},
        {"getLayerName", "GetLayerName", pending},
        {"colorInfo", "ColorInfo", pending},
        {"contrastingColor", "ContrastingColor", pending},
        {"hsvColor", "HSVToColor", pending},
        {"segmentPath", "TrimPathUtility", pending},
        {"chopPath", "ChopPath", pending},
        {"jsmath", "JSMathNode", bindMade<makeJSMathNode>},
        {"javaScript", "JavaScriptNode", bindMade<makeJavaScriptNode>},
        {"javaScriptShape", "JavaScriptShape", bindMade<makeJavaScriptShape>},
        {"javaScriptDeformer", "JavaScriptDeformer", bindMade<makeJavaScriptDeformer>},
        {"javaScriptModifier", "JavaScriptParticleModifier", bindMade<makeJavaScriptParticleModifier>},
        {"javaScriptEmitter", "JavaScriptEmitter", pending},
        {"timelineCounter", "TimelineCounter", pending},
    }};
    return table;
}

} // namespace orrery
