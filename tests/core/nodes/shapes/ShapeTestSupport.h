#pragma once

#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <string>
#include <utility>

namespace orrery::test {

// The shipped definitions with a basic shape host ready to take a generator.
class ShapeGraphTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        NodeDefinition* definition = registry.definition("element")->createInherited("testIndexValue");
        definition->addAttribute("base", "double");
        definition->addAttribute("out", "double");
        definition->getAttribute("out")->addTriggers({"base"});
        definition->setCreator([] { return std::make_unique<IndexValue>(); });
        registry.registerDefinitions(definition);
    }

    // Gives "base" plus the index of the copy or point being evaluated.
    class IndexValue : public ElementNode {
    public:
        void setup() override {
            getActiveAttribute("out")->context().addContextRequests({context::contextId<context::Index>()});
            setNodeOutput("out", &IndexValue::calcOut);
        }
        void calcOut(Var& out, InputManager& in) {
            if (auto* value = heldValue<double>(out))
                *value = in.value<double>(getActiveAttribute("base")) + in.contextValue<context::Index>();
        }
    };

    // A generator of the type connected to a new host of the host type; returns both.
    std::pair<NodeBase*, NodeBase*> hosted(const std::string& generatorType,
                                           const std::string& hostType = "basicShape") {
        NodeBase* host = add(hostType);
        NodeBase* generator = add(generatorType);
        connect(generator, "id", host, "generator");
        return {host, generator};
    }

    static int verbs(const Path& path, SkPath::Verb verb) {
        int count = 0;
        for (int i = 0; i < path.verbCount(); ++i)
            count += path.verbAt(i) == verb;
        return count;
    }
};

} // namespace orrery::test
