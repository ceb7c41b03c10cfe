#include "api/AppBase.h"
#include "api/CommandExecution.h"
#include "api/CommandRegistry.h"
#include "api/UndoBlocks.h"
#include "applayer/commands/ApiCommand.h"
#include "applayer/commands/RegisterAppComponents.h"
#include "bench/support/ShippedNodeTypes.h"
#include "core/graph/CommandManager.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/Scene.h"
#include "core/values/VarDouble.h"
#include "core/values/VarString.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 10000;
constexpr int kTrivialRuns = 100000;

// Does nothing and leaves no undo step: the cost of building and running a command by name.
class NothingCommand : public ApiCommand {
public:
    static constexpr const char* commandName = "nothing";
    using ApiCommand::ApiCommand;
    std::string name() const override { return commandName; }
};

// The shipped node definitions, the application commands and kRuns nodes of a type with one double "a".
struct CommandBench {
    CommandBench() {
        orrery::bench::loadShippedNodeTypes(registry);
        NodeDefinition* item = registry.definition("element")->createInherited("item");
        item->addAttribute("a", "double");
        registry.registerDefinitions(item);
        registerAppCommands(&app);
        app.commandRegistry()->registerCommand<NothingCommand>();
        for (int i = 0; i < kRuns; ++i) {
            std::unique_ptr<NodeBase> node = registry.definition("item")->create();
            paths.push_back(node->getId() + ".a");
            app.scene()->graph()->addNode(std::move(node));
        }
    }

    NodeRegistry registry;
    AppBase app;
    std::vector<std::string> paths;
};

CommandBench& fixture() {
    static CommandBench bench;
    return bench;
}

void setAttrRuns(benchmark::State& state, bool oneAttribute) {
    CommandBench& bench = fixture();
    double value = 0;
    for (auto _ : state) {
        startUndoBlock(&bench.app, "Drag");
        for (int i = 0; i < kRuns; ++i)
            orrery::executeCommandWithArgs(
                &bench.app, "setAttr",
                {Var("name"), Var(bench.paths[oneAttribute ? 0 : i]), Var("value"), Var(value += 1.0)});
        endUndoBlock(&bench.app);
        state.PauseTiming();
        bench.app.commandManager()->reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRuns);
}

// One gesture: every run merges into the first.
void BM_SetAttrOnOneAttributeInOneUndoBlock(benchmark::State& state) {
    setAttrRuns(state, true);
}
BENCHMARK(BM_SetAttrOnOneAttributeInOneUndoBlock)->Unit(benchmark::kMillisecond);

void BM_SetAttrOnManyAttributesInOneUndoBlock(benchmark::State& state) {
    setAttrRuns(state, false);
}
BENCHMARK(BM_SetAttrOnManyAttributesInOneUndoBlock)->Unit(benchmark::kMillisecond);

void BM_ExecuteTrivialCommandByName(benchmark::State& state) {
    CommandBench& bench = fixture();
    for (auto _ : state) {
        for (int i = 0; i < kTrivialRuns; ++i)
            benchmark::DoNotOptimize(orrery::executeCommandWithArgs(&bench.app, "nothing", {}));
    }
    state.SetItemsProcessed(state.iterations() * kTrivialRuns);
}
BENCHMARK(BM_ExecuteTrivialCommandByName)->Unit(benchmark::kMillisecond);

} // namespace
