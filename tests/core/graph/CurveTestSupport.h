#pragma once

#include "core/graph/AnimationCurveBase.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/util/KeyData.h"
#include "tests/core/nodes/CoreNodeTypes.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>
#include <utility>

namespace orrery::test {

// A numeric curve for tests: the current layer's keys joined by straight segments, each eased by its
// earlier key's easing, the end keys held outside them; "out" and the flag of remoteCompute add "offset".
class LinearTestCurve : public AnimationCurveBase {
public:
    void setup() override {
        AnimationCurveBase::setup();
        setNodeOutput("out", &LinearTestCurve::compute);
    }
    bool hasNumericKeys() const override { return true; }
    Var remoteCompute(double time, SamplingMode, bool flag) override {
        const KeyframeList keys = currentLayerKeyframes();
        const auto frameOf = [&keys](size_t i) { return double(keys[i]->getAttr("frame").as<int>()); };
        const auto keyOf = [&keys](size_t i) { return keys[i]->getAttr("data").as<KeyData>(); };
        double value = 0.0;
        if (!keys.empty())
            value = keyOf(time < frameOf(0) ? 0 : keys.size() - 1).numValue;
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            if (time >= frameOf(i) && time < frameOf(i + 1)) {
                const KeyData key = keyOf(i);
                const double w = applyEasing((time - frameOf(i)) / (frameOf(i + 1) - frameOf(i)), key.easing,
                                             key.exprEasing);
                value = key.numValue + (keyOf(i + 1).numValue - key.numValue) * w;
            }
        }
        return Var(value + (flag ? getAttr("offset").as<double>() : 0.0));
    }

private:
    void compute(Var& out, InputManager& manager) {
        const double time = manager.value<double>(getActiveAttribute("time"));
        const double offset = manager.value<double>(getActiveAttribute("offset"));
        out.set_value(remoteCompute(time, SamplingMode(0), false).as<double>() + offset);
    }
};

// A graph with the core node types, the curve types and the numeric test curve "testCurve", with helpers
// that build keyframes and layers the way the keyframing commands connect them.
class CurveTest : public LogCaptureTest {
protected:
    void SetUp() override {
        defineCoreNodeTypes(registry);
        NodeDefinition* curve = registry.definition("animationCurveBase")->createInherited("testCurve");
        curve->addAttribute("offset", "double");
        curve->addAttribute("out", "double");
        curve->addAttribute("time", "double");
        curve->getAttribute("out")->addTriggers({"time", "offset", "keyframes", "animationLayers"});
        curve->setCreator([] { return std::make_unique<LinearTestCurve>(); });
        registry.registerDefinitions(curve);
    }

    template <typename T = NodeBase> T* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        auto* added = dynamic_cast<T*>(node.get());
        graph.addNode(std::move(node));
        return added;
    }

    void connect(NodeBase* source, const std::string& sourceAttr, NodeBase* target,
                 const std::string& targetAttr) {
        ASSERT_FALSE(
            graph.connectAttributes({source->getId(), sourceAttr}, {target->getId(), targetAttr}).empty())
            << source->getId() << "." << sourceAttr << " -> " << target->getId() << "." << targetAttr;
    }

    // Appends an element to the node's list attribute and connects the source node's id into it.
    void connectIntoList(NodeBase* source, NodeBase* target, const std::string& list) {
        const int index = target->insertIndexForAttribute(list, -1);
        connect(source, "id", target, list + "." + std::to_string(index));
    }

    NodeBase* addKey(AnimationCurveBase* curve, int frame, const KeyData& data, NodeBase* layer = nullptr) {
        NodeBase* key = add("keyframe");
        key->setAttr("timeOffset", Var(double(frame)));
        key->setAttr("data", Var(data));
        if (layer)
            connect(layer, "id", key, "layer");
        connectIntoList(key, curve, "keyframes");
        return key;
    }

    NodeBase* addNumericKey(AnimationCurveBase* curve, int frame, double value,
                            KeyInterpolationType interpolation = KeyInterpolationType::Linear,
                            EasingMode easing = EasingMode::None) {
        KeyData data(true);
        data.set(value, std::nullopt, std::nullopt, interpolation, easing);
        return addKey(curve, frame, data);
    }

    NodeBase* addLayer(AnimationCurveBase* curve, const std::string& niceName = std::string()) {
        NodeBase* layer = add("keyframeLayer");
        if (!niceName.empty())
            layer->setAttr("niceName", Var(niceName));
        connectIntoList(layer, curve, "animationLayers");
        return layer;
    }

    NodeRegistry registry;
    DependencyGraph graph;
};

} // namespace orrery::test
