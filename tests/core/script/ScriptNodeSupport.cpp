#include "tests/core/script/ScriptNodeSupport.h"

#include "core/graph/Attribute.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/values/VarHandler.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <fstream>

namespace orrery::test {

ScriptNodeTest::ScriptNodeTest() : savedLimits(scriptLimits()) {
    ensureScriptEngine();
    bindNodeTypesAndClasses(nullptr, nullptr);
    loadDefinitions({});
    graph = std::make_unique<DependencyGraph>();
}

ScriptNodeTest::~ScriptNodeTest() {
    graph.reset();
    registry.reset();
    setScriptLimits(savedLimits);
}

void ScriptNodeTest::loadDefinitions(const std::function<void(nlohmann::json&)>& patch) {
    std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
    nlohmann::json definitions = nlohmann::json::parse(file);
    if (patch)
        patch(definitions);
    auto loaded = std::make_unique<NodeRegistry>(true);
    NodeDefinitionLoader().loadDefinitions(loaded.get(), definitions);
    if (registry)
        retired_.push_back(std::move(registry));
    registry = std::move(loaded);
}

NodeBase* ScriptNodeTest::add(const std::string& type) {
    std::unique_ptr<NodeBase> node = registry->definition(type)->create();
    NodeBase* added = node.get();
    graph->addNode(std::move(node));
    return added;
}

Attribute* ScriptNodeTest::addInput(NodeBase* node, const std::string& type, const Var& value,
                                    const std::string& name) {
    Attribute* array = node->getNodeAttribute("array");
    const size_t index = array->getChildren().size();
    array->insertDynamicAttribute(index, type);
    Attribute* input = array->getChildren()[index];
    if (!name.empty())
        input->setInstanceName(name);
    input->setValue(value);
    return input;
}

Var ScriptNodeTest::pull(Attribute* attribute, Attribute* asking, std::optional<int> index,
                         std::optional<int> count) {
    const InputManager manager(asking ? asking : attribute, nullptr, true);
    std::optional<context::Scope<context::Count>> countScope;
    std::optional<context::Scope<context::Index>> indexScope;
    if (count)
        countScope.emplace(manager, *count);
    if (index)
        indexScope.emplace(manager, *index);
    Var copy = attribute->internalValue().handler()->clone(attribute->internalValue());
    manager.pullAttr(attribute, copy);
    return copy;
}

} // namespace orrery::test
