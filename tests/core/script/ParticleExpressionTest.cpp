#include "core/script/ParticleExpression.h"
#include "core/nodes/data/ParticleEmitterData.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/script/JSNodeRuntime.h"
#include "core/script/ParticleObjects.h"
#include "tests/core/script/ScriptNodeSupport.h"

#include <gtest/gtest.h>
#include <v8-container.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-script.h>

#include <string>
#include <vector>

namespace {

class ParticleExpressionTest : public orrery::test::ScriptNodeTest {
protected:
    void SetUp() override {
        runtime.init({});
        holder = add("javaScript");
    }

    template <typename Data, typename Runner>
    void runScript(const std::string& setup, const std::string& script, Data& data, Runner runner) {
        InputManager manager(holder->getNodeAttribute("out"), nullptr, true);
        runtime.evaluate(manager, [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                                      orrery::JSLayerContextData::Table& stored, orrery::JSCoreApi& module) {
            v8::Context::Scope scope(context);
            v8::Script::Compile(context, v8::String::NewFromUtf8(isolate, setup.c_str()).ToLocalChecked())
                .ToLocalChecked()
                ->Run(context)
                .ToLocalChecked();
            runner(script, std::vector<Attribute*>(), manager, data, isolate, context, stored, module);
        });
    }

    void modify(const std::string& setup, const std::string& script, ParticlePoolData& pool) {
        runScript(setup, script, pool, orrery::calculateParticleExpression);
    }

    void emit(const std::string& script, ParticleEmitterData& emitter) {
        runScript("var particles = []", script, emitter, orrery::calculateParticleEmitterExpression);
    }

    orrery::JSNodeRuntime runtime;
    NodeBase* holder = nullptr;
};

// The particle objects as the scripted modifier publishes them.
const char* const kTwoParticles =
    "var particles = [0, 1].map(i => ({internalIndex: i, uniqueId: 7, velocity: {x: 4, y: 6}, scale: {x: 1, "
    "y: 1},"
    " alive: true, rotation: 0, age: 0, lifespan: 2, mass: 1, position: {x: 20, y: 10}, strength: 1,"
    " color: {r: 255, g: 64, b: 0, a: 128}}));";

TEST_F(ParticleExpressionTest, ModifierScriptsWriteEveryFieldBack) {
    ParticlePoolData pool;
    pool.worldScale = 2;
    pool.particles.resize(2);
    pool.particles[0].velocity = {1, 2};
    modify(kTwoParticles,
           "particles[0].position.x = 50; particles[1].color.r = 300; particles[1].alive = false;", pool);
    const ParticleData& first = pool.particles[0];
    EXPECT_EQ(first.position.x, 25);
    EXPECT_EQ(first.position.y, 5);
    EXPECT_EQ(first.scriptVelocity.x, 3);
    EXPECT_EQ(first.scriptVelocity.y, 4);
    EXPECT_EQ(first.lifespan, 2.0f);
    EXPECT_EQ(first.color, 0x80ff4000u);
    EXPECT_TRUE(first.alive);
    EXPECT_EQ(pool.particles[1].color, 0x802c4000u);
    EXPECT_FALSE(pool.particles[1].alive);

    for (const char* index : {"-1", "2"}) {
        SCOPED_TRACE(index);
        ParticlePoolData untouched;
        untouched.particles.resize(2);
        modify(kTwoParticles, std::string("particles.forEach(p => p.internalIndex = ") + index + ")",
               untouched);
        EXPECT_FALSE(untouched.particles[0].alive);
        EXPECT_FALSE(untouched.particles[1].alive);
    }
}

TEST_F(ParticleExpressionTest, FieldsOfTheWrongKindStopTheWriteBack) {
    ParticlePoolData pool;
    pool.particles.resize(2);
    log.clear();
    modify(kTwoParticles, "particles[0].mass = 'heavy'; particles[0].alive = true;", pool);
    EXPECT_TRUE(pool.particles[0].alive);
    EXPECT_EQ(pool.particles[0].rotation, 0.0f);
    EXPECT_FALSE(pool.particles[1].alive);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"JavaScript Error: particles[0].mass is not a number."});

    log.clear();
    modify(kTwoParticles, "particles[1].alive = 1", pool);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"JavaScript Error: particles[1].alive is not a boolean."});

    ParticlePoolData untouched;
    untouched.particles.resize(1);
    log.clear();
    modify(kTwoParticles, "particles[0].mass = 5; throw 'no'", untouched);
    EXPECT_EQ(untouched.particles[0].mass, 1.0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ParticleExpressionTest, EmitterScriptsGiveTheParticlesToEmit) {
    ParticleEmitterData emitter;
    emitter.speeds = {9, 9, 9, 9};
    emit("lifespan = '5'; particles.push({position: {x: 1, y: 2}, speed: 3, angle: 4}, {position: {x: 5}},"
         " 'none')",
         emitter);
    EXPECT_EQ(emitter.count, 3);
    EXPECT_TRUE(emitter.fromScript);
    EXPECT_EQ(emitter.lifespan, 1.0f);
    ASSERT_EQ(emitter.positions.size(), 3u);
    EXPECT_EQ(emitter.positions[1].x, 5);
    EXPECT_EQ(emitter.positions[1].y, 0);
    EXPECT_EQ(emitter.speeds, (std::vector<double>{3, 9, 9}));
    EXPECT_EQ(emitter.angles, (std::vector<double>{4, 0, 0}));

    emit("lifespan = 2.5; particles = 7", emitter);
    EXPECT_EQ(emitter.lifespan, 2.5f);
    EXPECT_EQ(emitter.count, 3);

    ParticleEmitterData untouched;
    emit("particles.push({speed: 1}); throw 'no'", untouched);
    EXPECT_EQ(untouched.count, 0);
    EXPECT_FALSE(untouched.fromScript);
}

TEST_F(ParticleExpressionTest, RecreatedContextsHoldNoModules) {
    v8::Isolate::Scope isolateScope(runtime.isolate());
    v8::HandleScope scope(runtime.isolate());
    v8::Persistent<v8::Context> context(runtime.isolate(), runtime.context());
    orrery::recreateContext(runtime.isolate(), context);
    ParticlePoolData pool;
    log.clear();
    InputManager manager(holder->getNodeAttribute("out"), nullptr, true);
    orrery::JSLayerContextData stored;
    orrery::calculateParticleExpression("particles = []", {}, manager, pool, runtime.isolate(),
                                        context.Get(runtime.isolate()), stored.table(runtime.isolate()),
                                        *runtime.coreModule());
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Missing Module. Aborting JavaScript."});
    context.Reset();
}

TEST_F(ParticleExpressionTest, ModifierScriptsSeeTheParticlesThatPassTheFilter) {
    ParticlePoolData pool;
    pool.worldScale = 2;
    pool.step = 5;
    pool.particles.resize(5);
    for (ParticleData& particle : pool.particles)
        particle.alive = true;
    pool.particles[1].alive = false;
    pool.particles[3].activationStep = 6;
    ParticleData& first = pool.particles[0];
    first.uniqueId = 11;
    first.velocity = {1, 2};
    first.scriptVelocity = {3, 4};
    first.position = {10, 5};
    first.life = 0.25f;
    first.lifespan = 2;
    first.color = 0x80ff4000u;
    first.scale = {0.1, 3};
    const std::vector<double> weights = {1.0, 0.5, 0.25};
    std::string seen;
    InputManager manager(holder->getNodeAttribute("out"), nullptr, true);
    runtime.evaluate(manager, [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                                  orrery::JSLayerContextData::Table& stored, orrery::JSCoreApi& module) {
        v8::Context::Scope scope(context);
        const v8::Local<v8::Array> particles = orrery::particleObjects(
            isolate, pool, [](const ParticleData& particle) { return !particle.alive; }, weights, 0.5);
        context->Global()
            ->Set(context, v8::String::NewFromUtf8Literal(isolate, "particles"), particles)
            .Check();
        orrery::calculateParticleExpression(
            "var p = particles[0]; seen = [particles.map(q => q.internalIndex + ':' + q.strength).join(' '),"
            " p.uniqueId, p.velocity.x, p.velocity.y, p.position.x, p.position.y, p.age, p.lifespan,"
            " p.scale.x === Math.fround(0.1), Object.keys(p).join(), Object.keys(p.color).join(), p.color.r,"
            " p.color.g, p.color.b, p.color.a].join('|');",
            {}, manager, pool, isolate, context, stored, module);
        v8::Local<v8::Value> value =
            context->Global()->Get(context, v8::String::NewFromUtf8Literal(isolate, "seen")).ToLocalChecked();
        v8::String::Utf8Value text(isolate, value);
        seen = *text;
    });
    EXPECT_EQ(seen, "0:0.5 2:0.25 4:0.5|11|4|6|20|10|1.5|2|true|internalIndex,uniqueId,velocity,scale,alive,"
                    "rotation,age,lifespan,mass,position,strength,color|r,g,b,a|255|64|0|128");
    EXPECT_EQ(first.scriptVelocity.x, 3);
    EXPECT_EQ(first.scriptVelocity.y, 4);
    EXPECT_EQ(first.position.x, 10);
    EXPECT_EQ(first.position.y, 5);
    EXPECT_EQ(first.color, 0x80ff4000u);
}

} // namespace
