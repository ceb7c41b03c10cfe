#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/GraphCallbackDelegate.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"

#include <benchmark/benchmark.h>
#include <pthread.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// "out" = "a" + "b" + 1: with "b" unconnected a link of a chain, with both connected a node of a tree.
class SumNode : public NodeBase {
public:
    void setup() override { setNodeOutput("out", &SumNode::calcOut); }

private:
    void calcOut(Var& out, InputManager& manager) {
        out.set_value(manager.value<double>(manager.internal(1)) +
                      manager.value<double>(manager.internal(2)) + 1.0);
    }
};

// Counts what a flush reports, as the application's delegate would receive it.
class CountingDelegate : public GraphCallbackDelegate {
public:
    void attrChanged(const std::string&, const std::string&) override { ++changes; }
    void attrConnected(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void attrDisconnected(const std::string&, const std::string&, const std::string&,
                          const std::string&) override {}
    void nodeParentChanged(const std::string&, const std::string&) override {}
    void nodeOrderChanged(const std::string&, const std::string&) override {}
    void nodeAdded(const std::string&) override {}
    void nodeRemoved(const std::string&) override {}
    void nodeAboutToBeRemoved(const std::string&) override {}
    void dirtyPropagationFinished() override { ++flushes; }
    long changes = 0;
    long flushes = 0;
};

// Pulling is recursive by design (node code pulls its inputs while it computes), so a pull through ten
// thousand links needs more stack than a main thread has: it runs on a thread with a large one.
void onLargeStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size_t(1) << 30);
    pthread_t thread;
    auto* task = new std::function<void()>(work);
    pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(argument));
            (*run)();
            return nullptr;
        },
        task);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

class GraphScene {
public:
    GraphScene() {
        auto* sum = new NodeDefinition("sum");
        sum->addAttribute("a", "double");
        sum->addAttribute("b", "double");
        sum->addAttribute("out", "double")->addTriggers({"a", "b"});
        sum->setCreator([] { return std::make_unique<SumNode>(); });
        registry.registerDefinitions(sum);
        graph.setCallbackDelegate(&delegate);
    }

    NodeBase* add() {
        std::unique_ptr<NodeBase> node = registry.definition("sum")->create();
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        return added;
    }

    // Builds inside one batch with context updates deferred, as a scene load does.
    void build(const std::function<void()>& steps) {
        graph.incReconfigureLock();
        graph.aquireLock();
        steps();
        graph.releaseLock();
        graph.decReconfigureLock();
    }

    // A chain of nodes, each "a" fed by the previous "out".
    std::vector<NodeBase*> chain(int length) {
        std::vector<NodeBase*> nodes;
        build([&] {
            for (int i = 0; i < length; ++i) {
                nodes.push_back(add());
                if (i > 0)
                    nodes[i - 1]->getNodeAttribute("out")->port().addOutput(nodes[i]->getNodeAttribute("a"));
            }
        });
        return nodes;
    }

    NodeRegistry registry;
    DependencyGraph graph;
    CountingDelegate delegate;
};

// One edit at the head of the chain: the value is stored, dirtiness spreads to every link and the flush
// reports each changed attribute.
void chainSetValue(benchmark::State& state) {
    GraphScene scene;
    const std::vector<NodeBase*> nodes = scene.chain(int(state.range(0)));
    Attribute* head = nodes.front()->getNodeAttribute("a");
    double value = 0;
    scene.delegate.changes = 0;
    for (auto _ : state)
        head->setValue(Var(value += 1));
    state.counters["reports"] =
        benchmark::Counter(double(scene.delegate.changes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(chainSetValue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The pull at the tail after an edit at the head: every link computes again.
void chainPullAfterEdit(benchmark::State& state) {
    GraphScene scene;
    const std::vector<NodeBase*> nodes = scene.chain(int(state.range(0)));
    Attribute* head = nodes.front()->getNodeAttribute("a");
    Attribute* tail = nodes.back()->getNodeAttribute("out");
    double value = 0;
    double result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        head->setValue(Var(value += 1));
        state.ResumeTiming();
        onLargeStack([&] { result = tail->getValue().as<double>(); });
    }
    if (result != value + double(nodes.size()))
        state.SkipWithError("the chain computed a wrong value");
}
BENCHMARK(chainPullAfterEdit)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// A pull of an unchanged tail, from outside and through an evaluation: the cached value is served.
void chainCachedPull(benchmark::State& state) {
    GraphScene scene;
    const std::vector<NodeBase*> nodes = scene.chain(10000);
    Attribute* tail = nodes.back()->getNodeAttribute("out");
    onLargeStack([&] { tail->getValue(); });
    const InputManager caller(nodes.front()->getNodeAttribute("b"), nullptr, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tail->getValue());
        benchmark::DoNotOptimize(caller.value<double>(tail));
    }
}
BENCHMARK(chainCachedPull)->Unit(benchmark::kNanosecond);

// A binary tree of 16,383 nodes whose leaves all read one source: an edit of the source makes the whole
// tree compute again when the root is pulled.
void treePull(benchmark::State& state) {
    GraphScene scene;
    constexpr int count = 16383;
    std::vector<NodeBase*> nodes;
    NodeBase* source = nullptr;
    scene.build([&] {
        source = scene.add();
        for (int i = 0; i < count; ++i)
            nodes.push_back(scene.add());
        for (int i = 0; i < count; ++i) {
            const int left = 2 * i + 1;
            if (left >= count) {
                source->getNodeAttribute("out")->port().addOutput(nodes[i]->getNodeAttribute("a"));
                continue;
            }
            nodes[left]->getNodeAttribute("out")->port().addOutput(nodes[i]->getNodeAttribute("a"));
            nodes[left + 1]->getNodeAttribute("out")->port().addOutput(nodes[i]->getNodeAttribute("b"));
        }
    });
    Attribute* root = nodes.front()->getNodeAttribute("out");
    double value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        source->getNodeAttribute("a")->setValue(Var(value += 1));
        state.ResumeTiming();
        benchmark::DoNotOptimize(root->getValue());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(treePull)->Unit(benchmark::kMillisecond);

// A connection at the end of the long chain: the cycle and timeline checks walk the whole chain, and
// the context requirements are gathered from it.
void connectAtChainEnd(benchmark::State& state) {
    GraphScene scene;
    const std::vector<NodeBase*> nodes = scene.chain(10000);
    NodeBase* extra = scene.add();
    Attribute* tail = nodes.back()->getNodeAttribute("out");
    Attribute* input = extra->getNodeAttribute("a");
    for (auto _ : state) {
        if (scene.graph.connectAttributes(tail->getPath(), input->getPath()).empty())
            state.SkipWithError("the connection was refused");
        state.PauseTiming();
        // Disconnecting keeps the last value, which pulls the whole chain.
        onLargeStack([&] { scene.graph.disconnectAttributes(tail, input); });
        state.ResumeTiming();
    }
}
BENCHMARK(connectAtChainEnd)->Unit(benchmark::kMillisecond);

} // namespace
