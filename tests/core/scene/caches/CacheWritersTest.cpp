#include "core/scene/caches/ParticleCache.h"
#include "core/scene/caches/SolverCaches.h"

#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/data/KilnSolverData.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "tests/core/scene/ShippedDefinitions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using orrery::test::TempDir;

double timeOf(InputManager& manager) {
    return manager.value<double>(manager.node->getActiveAttribute("time"));
}

// A particle system whose frame t holds t % 3 particles, and which notes "isCaching" as it computes.
class ParticlesAtTime : public NodeBase {
public:
    void setup() override { setNodeOutput("out", &ParticlesAtTime::calcOut); }
    std::vector<bool> cachingSeen;

private:
    void calcOut(Var& out, InputManager& manager) {
        const int t = static_cast<int>(timeOf(manager));
        cachingSeen.push_back(getAttr("isCaching").as<bool>());
        ParticleShapeData data;
        for (int i = 0; i < t % 3; ++i) {
            CachedParticle particle;
            if (i == 1) {
                particle = {{t + 0.25, -2.0}, false, 2.5, 0.5, true, {2.0, 3.0}, 4.0, 45.0,
                            0x80ff4020u,      3,     7};
            }
            data.cacheFrame.particles.push_back(particle);
        }
        data.cacheFrame.ids = {{0, t}, {1, t + 100}};
        data.cacheFrame.liveCount = t;
        out.set_value(data);
    }
};

// Dynamics whose frame t moves body 1 to (t, 2t) at angle 10t, with body 4 inactive on odd frames.
class BodiesAtTime : public NodeBase {
public:
    void setup() override { setNodeOutput("data", &BodiesAtTime::calcData); }

private:
    void calcData(Var& out, InputManager& manager) {
        const double t = timeOf(manager);
        orrery::KilnSolverData data;
        data.writeData.indices = {1};
        data.writeData.positions = {{t, 2 * t}};
        data.writeData.rotations = {10 * t};
        if (static_cast<int>(t) % 2)
            data.writeData.killIndices = {4};
        out.set_value(data);
    }
};

// Value solvers: "out" is 2t, or (t, -t).
class ValueAtTime : public NodeBase {
public:
    void setup() override { setNodeOutput("out", &ValueAtTime::calcOut); }

private:
    void calcOut(Var& out, InputManager& manager) {
        const double t = timeOf(manager);
        if (out.type() == typeid(double))
            out.set_value(2 * t);
        else
            out.set_value(num2<double>{t, -t});
    }
};

class CacheWriters : public orrery::test::LogCaptureTest {
protected:
    void SetUp() override {
        define<ParticlesAtTime>("particleShape", {{"isCaching", "bool"}, {"out", "particleShapeData"}});
        define<BodiesAtTime>("kilnDynamicsShape", {{"data", "kilnSolverData"}});
        define<ValueAtTime>("simpleValueSolver", {{"out", "double"}});
        define<ValueAtTime>("simpleValue2Solver", {{"out", "double2"}});
        define<NodeBase>("noOutput", {});
        comp = static_cast<CompNode*>(add("compNode"));
    }

    template <typename Class>
    void define(const std::string& type, std::vector<std::pair<std::string, std::string>> ids) {
        auto* definition = new NodeDefinition(type);
        definition->addAttribute("time", "double");
        for (const auto& [id, valueType] : ids) {
            definition->addAttribute(id, valueType);
            if (id == "out" || id == "data")
                definition->getAttribute(id)->addTriggers({"time"});
        }
        definition->setCreator([] { return std::make_unique<Class>(); });
        shipped.registry.registerDefinitions(definition);
    }

    NodeBase* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = shipped.registry.definition(type)->create();
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        if (type != "compNode")
            graph.connectAttributes(AttributePath(comp->getId(), "uiTime"),
                                    AttributePath(added->getId(), "time"));
        return added;
    }

    void setPlayback(int first, int last) {
        comp->setAttr("startFrame", Var(std::min(first, 0)));
        comp->setAttr("playbackStart", Var(first));
        comp->setAttr("playbackEnd", Var(last));
    }

    // The cache file as flatc reads it back with the schema.
    json decoded(const std::string& file, const std::string& schema) {
        const fs::path output = dir.path() / "decoded";
        fs::create_directories(output);
        const std::string command = "flatc --json --strict-json --raw-binary -I " +
                                    std::string(ORRERY_SOURCE_DIR) + " -o '" + output.string() + "' " +
                                    std::string(ORRERY_SOURCE_DIR) + "/core/scene/caches/" + schema +
                                    " -- '" + file + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const fs::path name = fs::path(file).stem().string() + ".json";
        const json result = json::parse(orrery::test::readFile(output / name), nullptr, false);
        fs::remove_all(output);
        return result;
    }

    orrery::test::ShippedDefinitions shipped;
    DependencyGraph graph;
    CompNode* comp = nullptr;
    TempDir dir;
};

TEST_F(CacheWriters, ParticleCacheNamesFollowTheChosenPathAndRange) {
    NodeBase* particles = add("particleShape");
    ASSERT_EQ(particles->getId(), "particleShape#1");
    struct Case {
        std::string chosen;
        int first;
        int last;
        std::string firstFile;
        std::string lastFile;
        std::string cacheTemplate;
    };
    const Case cases[] = {
        {"Smoke.cpcache", 0, 99, "Smoke000.cpcache", "Smoke099.cpcache", "Smoke000.cpcache"},
        {"Smoke.cpcache", 0, 9, "Smoke00.cpcache", "Smoke09.cpcache", "Smoke00.cpcache"},
        {"Smoke.cpcache", 12, 120, "Smoke012.cpcache", "Smoke120.cpcache", "Smoke000.cpcache"},
        {"Smoke", 0, 99, "Smoke000.cpcache", "Smoke099.cpcache", "Smoke000.cpcache"},
        {"a.cpcache.old.cpcache", 0, 99, "a000.cpcache", "a099.cpcache", "a000.cpcache"},
        {"Smoke 2.cpcache", 0, 99, "Smoke 2000.cpcache", "Smoke 2099.cpcache", "Smoke 2000.cpcache"},
        {"Smoke.cpcache", -3, 2, "Smoke-3.cpcache", "Smoke2.cpcache", "Smoke0.cpcache"},
        {"Smoke.cpcache", -12, -2, "Smoke-12.cpcache", "Smoke-2.cpcache", "Smoke0.cpcache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen + " " + std::to_string(c.first) + "-" + std::to_string(c.last));
        setPlayback(c.first, c.last);
        std::string path = dir.file(c.chosen);
        std::string folder;
        ASSERT_TRUE(orrery::createParticlesCachePath(particles, path, folder));
        EXPECT_EQ(folder, dir.file("Particles#1 Caches"));
        EXPECT_EQ(path, folder + "/" + c.chosen);
        ASSERT_TRUE(orrery::cacheParticles(comp, particles, path, folder));
        EXPECT_EQ(path, folder + "/" + c.cacheTemplate);
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            (void)entry;
            ++count;
        }
        EXPECT_EQ(count, static_cast<size_t>(c.last - c.first + 1));
        EXPECT_TRUE(fs::exists(folder + "/" + c.firstFile));
        EXPECT_TRUE(fs::exists(folder + "/" + c.lastFile));
        EXPECT_EQ(comp->getTime(), c.last);
    }
    EXPECT_EQ(TempDir::listing(dir.path()), "Particles#1 Caches");
}

TEST_F(CacheWriters, ParticleFramesDecodeWithTheSchemaAndLeaveDefaultsOut) {
    auto* particles = static_cast<ParticlesAtTime*>(add("particleShape"));
    setPlayback(1, 2);
    std::string path = dir.file("Smoke.cpcache");
    std::string folder;
    ASSERT_TRUE(orrery::createParticlesCachePath(particles, path, folder));
    ASSERT_TRUE(orrery::cacheParticles(comp, particles, path, folder));
    EXPECT_FALSE(particles->getAttr("isCaching").as<bool>());
    EXPECT_FALSE(particles->cachingSeen.empty());
    EXPECT_TRUE(std::all_of(particles->cachingSeen.begin(), particles->cachingSeen.end(),
                            [](bool on) { return on; }));

    EXPECT_EQ(decoded(folder + "/Smoke1.cpcache", "ParticleCache.fbs"), json::parse(R"({"frame": {
        "particles": [{"position": {"x": 0.0, "y": 0.0}, "scale": {"x": 1.0, "y": 1.0},
                       "color": {"r": 255.0, "g": 255.0, "b": 255.0, "a": 255.0}}],
        "pairs": [{"first": 0, "second": 1}, {"first": 1, "second": 101}],
        "frameValue": 1}})"));
    const json second = decoded(folder + "/Smoke2.cpcache", "ParticleCache.fbs");
    EXPECT_EQ(second["frame"]["particles"][1],
              json::parse(R"({"position": {"x": 2.25, "y": -2.0}, "alive": false,
        "lifespan": 2.5, "extraA": 0.5, "flag": true, "scale": {"x": 2.0, "y": 3.0}, "extraB": 4.0,
        "rotation": 45.0, "color": {"r": 255.0, "g": 64.0, "b": 32.0, "a": 128.0}, "indexA": 3, "indexB": 7})"));
}

TEST_F(CacheWriters, AFailedParticleCacheKeepsTheOldOne) {
    NodeBase* particles = add("particleShape");
    setPlayback(0, 3);
    const std::string longName = std::string(250, 's') + ".cpcache";
    std::string path = dir.file(longName);
    std::string folder;
    ASSERT_TRUE(orrery::createParticlesCachePath(particles, path, folder));
    fs::create_directory(folder);
    orrery::test::writeFile(fs::path(folder) / "old000.cpcache", "old");

    // Frame names longer than the file system allows cannot be written.
    const std::string chosen = path;
    EXPECT_FALSE(orrery::cacheParticles(comp, particles, path, folder));
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(TempDir::listing(folder), "old000.cpcache");
    EXPECT_EQ(TempDir::listing(dir.path()), "Particles#1 Caches");
    EXPECT_FALSE(particles->getAttr("isCaching").as<bool>());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::err);
    EXPECT_EQ(log.lines()[0].text,
              "Failed to write cache file to: " + folder + "/" + std::string(250, 's') + "0.cpcache");
}

TEST_F(CacheWriters, ParticleCachePathsNeedAnIdNumberAndAFolder) {
    NodeBase* particles = add("particleShape");
    struct Case {
        std::string id;
        std::string path;
    };
    for (const Case& c :
         {Case{"particleShape", "/work/Smoke.cpcache"}, Case{"particleShape#1", "Smoke.cpcache"}}) {
        SCOPED_TRACE(c.id + " " + c.path);
        particles->setId(c.id);
        std::string path = c.path;
        std::string folder = "unchanged";
        EXPECT_FALSE(orrery::createParticlesCachePath(particles, path, folder));
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(folder, "unchanged");
    }
}

TEST_F(CacheWriters, SolverCachesHoldEveryFrameOfThePlaybackRange) {
    NodeBase* bodies = add("kilnDynamicsShape");
    NodeBase* value = add("simpleValueSolver");
    NodeBase* value2 = add("simpleValue2Solver");
    setPlayback(10, 12);

    ASSERT_TRUE(orrery::cacheKilnDynamics(comp, bodies, dir.file("bodies.sdcache")));
    EXPECT_EQ(decoded(dir.file("bodies.sdcache"), "KilnCache.fbs"), json::parse(R"({"frames": [
        {"positions": [{"x": 10.0, "y": 20.0}], "angles": [100.0], "bodyIds": [1], "inactiveBodyIds": []},
        {"positions": [{"x": 11.0, "y": 22.0}], "angles": [110.0], "bodyIds": [1], "inactiveBodyIds": [4]},
        {"positions": [{"x": 12.0, "y": 24.0}], "angles": [120.0], "bodyIds": [1], "inactiveBodyIds": []}]})"));

    ASSERT_TRUE(orrery::cacheValue(comp, value, dir.file("value.vcache")));
    EXPECT_EQ(decoded(dir.file("value.vcache"), "ValueCache.fbs"),
              json::parse(R"({"values": [20.0, 22.0, 24.0]})"));

    ASSERT_TRUE(orrery::cacheValue2(comp, value2, dir.file("value.v2cache")));
    EXPECT_EQ(
        decoded(dir.file("value.v2cache"), "Value2Cache.fbs"),
        json::parse(
            R"({"values": [{"x": 10.0, "y": -10.0}, {"x": 11.0, "y": -11.0}, {"x": 12.0, "y": -12.0}]})"));
    EXPECT_EQ(orrery::test::readFile(dir.file("value.v2cache")).size() % 8, 0u);

    // The composition keeps a range set on it in order; one driven through connections comes as it is
    // given, and an inverted one holds no frame.
    NodeBase* startSource = add("compNode");
    NodeBase* endSource = add("compNode");
    startSource->setAttr("playbackStart", Var(5));
    endSource->setAttr("playbackEnd", Var(4));
    graph.connectAttributes(AttributePath(startSource->getId(), "playbackStart"),
                            AttributePath(comp->getId(), "playbackStart"));
    graph.connectAttributes(AttributePath(endSource->getId(), "playbackEnd"),
                            AttributePath(comp->getId(), "playbackEnd"));
    ASSERT_EQ(comp->getPlaybackStartFrame(), 5);
    ASSERT_EQ(comp->getPlaybackEndFrame(), 4);
    ASSERT_TRUE(orrery::cacheValue(comp, value, dir.file("empty.vcache")));
    EXPECT_EQ(decoded(dir.file("empty.vcache"), "ValueCache.fbs"), json::parse(R"({"values": []})"));
}

TEST_F(CacheWriters, AFailedSolverCacheKeepsTheOldFile) {
    NodeBase* value = add("simpleValueSolver");
    NodeBase* silent = add("noOutput");
    setPlayback(0, 2);
    EXPECT_FALSE(orrery::cacheValue(comp, silent, dir.file("silent.vcache")));
    EXPECT_FALSE(fs::exists(dir.file("silent.vcache")));
    EXPECT_TRUE(log.lines().empty());

    // A folder where the file should go cannot be replaced; a missing folder is not created.
    fs::create_directory(dir.file("busy.vcache"));
    orrery::test::writeFile(dir.path() / "busy.vcache" / "kept", "old");
    for (const std::string& path : {dir.file("busy.vcache"), dir.file("missing/value.vcache")}) {
        SCOPED_TRACE(path);
        log.clear();
        EXPECT_FALSE(orrery::cacheValue(comp, value, path));
        EXPECT_TRUE(log.contains(spdlog::level::err, "Failed to write cache file to: " + path));
    }
    EXPECT_EQ(orrery::test::readFile(dir.path() / "busy.vcache" / "kept"), "old");
    EXPECT_EQ(TempDir::listing(dir.path()), "busy.vcache");
}

} // namespace
