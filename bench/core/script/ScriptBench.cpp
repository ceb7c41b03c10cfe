#include "bench/support/ShippedNodeTypes.h"
#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/script/JSEngine.h"
#include "core/script/JSNodeRuntime.h"
#include "core/script/ScriptIsolate.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-primitive.h>
#include <v8-script.h>

#include <memory>
#include <string>

namespace {

constexpr int kPoints = 10000;

// V8 is set up once per process; the main isolate stays entered on the benchmark thread.
void ensureEngine() {
    static orrery::JSEngine engine(ORRERY_SOURCE_DIR);
}

// The shipped node definitions with the scripted node classes bound.
class ShippedGraph {
public:
    ShippedGraph() {
        ensureEngine();
        orrery::bench::loadShippedNodeTypes(registry);
    }

    NodeBase* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        return added;
    }

    NodeRegistry registry;
    DependencyGraph graph;
};

// A "javaScript" node's output pulled once per point of a 10,000-point distribution, as a circle whose
// radius is connected to it pulls it.
void BM_JavaScriptNodePerPoint(benchmark::State& state) {
    ShippedGraph shipped;
    NodeBase* node = shipped.add("javaScript");
    node->setAttr("expression", Var(std::string("10 + ctx.index * 5")));
    Attribute* out = node->getNodeAttribute("out");
    Attribute* asking = shipped.add("jsmath")->getNodeAttribute("expression");
    double sum = 0.0;
    for (auto _ : state) {
        const InputManager manager(asking, nullptr, true);
        const context::Scope<context::Count> count(manager, kPoints);
        for (int i = 0; i < kPoints; ++i) {
            const context::Scope<context::Index> index(manager, i);
            Var radius(0.0);
            manager.pullAttr(out, radius);
            sum += radius.as<double>();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_JavaScriptNodePerPoint)->Unit(benchmark::kMillisecond);

// The same script text compiled and run in one persistent context, without inputs or the context
// object: what V8 alone costs per evaluation.
void BM_BareCompileAndRunPerPoint(benchmark::State& state) {
    ensureEngine();
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = orrery::newScriptContext(isolate);
    v8::Context::Scope contextScope(context);
    context->Global()
        ->Set(context, v8::String::NewFromUtf8Literal(isolate, "ctx"), v8::Object::New(isolate))
        .Check();
    double sum = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            v8::HandleScope pointScope(isolate);
            v8::Local<v8::Script> script =
                v8::Script::Compile(context, v8::String::NewFromUtf8Literal(isolate, "10 + ctx.index * 5"))
                    .ToLocalChecked();
            sum += script->Run(context).ToLocalChecked()->NumberValue(context).FromMaybe(0.0);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_BareCompileAndRunPerPoint)->Unit(benchmark::kMillisecond);

// 100 node runtimes made and destroyed: an isolate, a context and the script module each.
void BM_CreateNodeRuntimes(benchmark::State& state) {
    ensureEngine();
    for (auto _ : state) {
        std::unique_ptr<orrery::JSNodeRuntime> runtimes[100];
        for (auto& runtime : runtimes) {
            runtime = std::make_unique<orrery::JSNodeRuntime>();
            runtime->init({});
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateNodeRuntimes)->Unit(benchmark::kMillisecond);

// A "javaScriptModifier" over 10,000 live particles, pulled as the particle system pulls it once per
// frame: the particle objects published, the script run and every field read back into the pool.
void BM_ModifierScriptOver10000Particles(benchmark::State& state) {
    ShippedGraph shipped;
    NodeBase* modifier = shipped.add("javaScriptModifier");
    modifier->setAttr(
        "expression",
        Var(std::string("for (const p of particles) { p.position.y += 1; p.velocity.x *= 0.9; }")));
    Attribute* out = modifier->getNodeAttribute("out");
    ParticlePoolData pool;
    pool.step = 1;
    pool.particles.resize(10000);
    for (size_t i = 0; i < pool.particles.size(); ++i) {
        pool.particles[i].alive = true;
        pool.particles[i].position = {double(i % 100), double(i / 100)};
    }
    Var value(pool);
    for (auto _ : state) {
        const InputManager manager(out, nullptr, true);
        manager.pullAttr(out, value);
    }
    benchmark::DoNotOptimize(value.as_ptr<ParticlePoolData>()->particles[0].position);
    state.SetItemsProcessed(state.iterations() * int64_t(pool.particles.size()));
}
BENCHMARK(BM_ModifierScriptOver10000Particles)->Unit(benchmark::kMillisecond);

} // namespace
