#pragma once

#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeRegistry.h"
#include "core/script/ScriptLimits.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orrery::test {

// A graph whose node types come from the shipped definitions file (with the scripted node classes bound),
// on the thread where the shared script engine's main isolate is entered.
class ScriptNodeTest : public LogCaptureTest {
protected:
    ScriptNodeTest();
    ~ScriptNodeTest() override;

    // Replaces the definitions by the shipped ones after patch has changed them (for example the value
    // type of an output). Nodes made before stay as they were.
    void loadDefinitions(const std::function<void(nlohmann::json&)>& patch);
    NodeBase* add(const std::string& type);
    // A dynamic input of the type, appended to the node's "array", holding the value.
    Attribute* addInput(NodeBase* node, const std::string& type, const Var& value,
                        const std::string& name = {});
    // Pulls the attribute through a manager of the asking attribute, under an Index and a Count when given.
    Var pull(Attribute* attribute, Attribute* asking = nullptr, std::optional<int> index = std::nullopt,
             std::optional<int> count = std::nullopt);

    std::unique_ptr<NodeRegistry> registry;
    std::unique_ptr<DependencyGraph> graph;
    ScriptLimits savedLimits;

private:
    // Definitions stay while nodes made from them live.
    std::vector<std::unique_ptr<NodeRegistry>> retired_;
};

} // namespace orrery::test
