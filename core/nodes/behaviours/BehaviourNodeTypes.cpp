#include "core/nodes/behaviours/BehaviourNodeTypes.h"

#include "core/graph/NodeClassRegistry.h"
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
#include "core/nodes/behaviours/StrokeMaterialNode.h"
#include "core/nodes/behaviours/SubMeshBehaviour.h"
#include "core/nodes/behaviours/TargetBehaviours.h"
#include "core/nodes/behaviours/ValueBehaviours.h"
#include "core/nodes/behaviours/VoxelizeBehaviour.h"

#include <memory>

namespace orrery {

namespace {

template <typename T> void bind(NodeClassRegistry& registry, const char* type) {
    registry.setCreator(type, [] { return std::make_unique<T>(); });
}

} // namespace

void bindBehaviourNodeTypes(NodeClassRegistry& registry) {
    bind<noiseBehaviour>(registry, "noise");
    bind<simplexNoise>(registry, "simplexNoise");
    bind<flowFieldNoise>(registry, "flowFieldNoise");
    bind<valueNoise>(registry, "valueNoise");
    bind<cellularNoise>(registry, "cellularNoise");
    bind<cubicNoise>(registry, "cubicNoise");
    bind<squetchBehaviour>(registry, "squetch");
    bind<squashAndStretchBehaviour>(registry, "squashAndStretch");
    bind<springDeformer>(registry, "spring");
    bind<pathfinderBehaviour>(registry, "pathfinder");
    bind<randomBehaviour>(registry, "random");
    bind<oscillatorBehaviour>(registry, "oscillator");
    bind<MathNode>(registry, "math");
    bind<Math2Node>(registry, "math2");
    bind<Math3Node>(registry, "math3");
    bind<ComparisonNode>(registry, "comparison");
    bind<LogicNode>(registry, "logic");
    bind<falloffShape>(registry, "falloff");
    bind<smootherBehaviour>(registry, "smoother");
    bind<motionStretchBehaviour>(registry, "motionStretch");
    bind<ifElseNode>(registry, "ifElse");
    bind<staggerBehaviour>(registry, "stagger");
    bind<boundingBoxSnap>(registry, "boundingBoxConstraint");
    bind<morphBehaviour>(registry, "morph");
    bind<soundBehaviour>(registry, "sound");
    bind<flareBehaviour>(registry, "flare");
    bind<mixerBehaviour>(registry, "behaviourMixer");
    bind<bendBehaviour>(registry, "bend");
    bind<frameBehaviour>(registry, "frame");
    bind<ColorMaterialNode>(registry, "colorMaterial");
    bind<StrokeMaterialNode>(registry, "strokeMaterial");
    bind<valueBehaviour>(registry, "value");
    bind<value2Behaviour>(registry, "value2");
    bind<value3Behaviour>(registry, "value3");
    bind<modulateBehaviour>(registry, "modulate");
    bind<colorBlendBehaviour>(registry, "colorBlend");
    bind<valueBlend>(registry, "valueBlend");
    bind<lookAtBehaviour>(registry, "lookAt");
    bind<distanceBehaviour>(registry, "distance");
    bind<indexToColor>(registry, "indexToColor");
    bind<roundBehaviour>(registry, "round");
    bind<AddDivisionsUtil>(registry, "addDivisions");
    bind<areaRangeUtil>(registry, "areaRange");
    bind<areaRangeUtilBase>(registry, "areaRangeBase");
    bind<alignBehaviour>(registry, "align");
    bind<autoCropBehaviour>(registry, "autoCrop");
    bind<bevelBehaviour>(registry, "bevel");
    bind<booleanBehaviour>(registry, "boolean");
    bind<voxelizeBehaviour>(registry, "voxelize");
    bind<subMeshBehaviour>(registry, "subMesh");
}

} // namespace orrery
