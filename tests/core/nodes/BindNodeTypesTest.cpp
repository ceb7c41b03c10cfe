#include "core/nodes/BindNodeTypes.h"
#include "core/geometry/Shader.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/IShaderProvider.h"
#include "core/nodes/ITextureProvider.h"
#include "core/nodes/NodeTypeTable.h"
#include "core/values/Demangle.h"
#include "include/effects/SkRuntimeEffect.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class RecordingShaderProvider : public orrery::IShaderProvider {
public:
    sk_sp<SkRuntimeEffect> getShader(ShaderType) override { return nullptr; }
    void registerNodeTypeDependency(const std::string& type) override { types.push_back(type); }
    std::vector<std::string> types;
};

class RecordingTextureProvider : public orrery::ITextureProvider {
public:
    Shader getTexture(TextureType, double) override { return Shader(); }
    void registerNodeTypeDependency(const std::string& type) override { types.push_back(type); }
    std::vector<std::string> types;
};

std::string classOf(const NodeBase& node) {
    return demangle(typeid(node).name());
}

TEST(NodeTypeBinding, TheTableNamesEveryTypeAndClassOnce) {
    const auto& table = orrery::nodeTypeTable();
    std::set<std::string> types;
    std::set<std::string> classes;
    for (const orrery::NodeTypeRow& row : table) {
        EXPECT_TRUE(types.insert(row.type).second) << row.type;
        EXPECT_TRUE(classes.insert(row.className).second) << row.className;
    }
    struct Case {
        size_t row;
        const char* type;
        const char* className;
    };
    const Case cases[] = {
        {1, "shape", "ShapeNode"},
        {128, "3dMatrix", "threeDCameraBehaviour"},
        {163, "linearGradientShader", "gradientShaderFuncs::Linear"},
        {201, "noiseShader", "NoiseShaderNode"},
        {202, "ditheringFilter", "DitheringFilter"},
        {251, "testFft", "simpleBlendShape"},
        {332, "null", "NullUtility"},
        {371, "timelineCounter", "TimelineCounter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_STREQ(table[c.row - 1].type, c.type);
        EXPECT_STREQ(table[c.row - 1].className, c.className);
    }
}

// Every row whose class is built makes that class, a new object each call; the others stay unbound.
// Only the two provider rows ask their providers.
TEST(NodeTypeBinding, BoundTypesMakeTheClassesOfTheTable) {
    RecordingShaderProvider shaders;
    RecordingTextureProvider textures;
    orrery::bindNodeTypesAndClasses(&shaders, &textures);
    const NodeClassRegistry& registry = *NodeClassRegistry::Default();
    std::vector<std::string> providerTypes;
    for (const orrery::NodeTypeRow& row : orrery::nodeTypeTable()) {
        SCOPED_TRACE(row.type);
        const NodeClassRegistry::Creator* creator = registry.getCreator(row.type);
        if (!row.bind) {
            EXPECT_EQ(creator, nullptr);
            continue;
        }
        ASSERT_TRUE(creator);
        const std::unique_ptr<NodeBase> first = (*creator)();
        const std::unique_ptr<NodeBase> second = (*creator)();
        ASSERT_TRUE(first);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(classOf(*first), row.className);
        // The scripted nodes with isolates of their own go last when a graph is reset.
        static const std::set<std::string> ownIsolates = {"javaScript", "javaScriptDeformer",
                                                          "javaScriptModifier", "javaScriptEmitter"};
        EXPECT_EQ(first->requiresShutdown(), ownIsolates.count(row.type) == 1);
        if (std::string(row.type) == "noiseShader" || std::string(row.type) == "ditheringFilter")
            providerTypes.push_back(row.type);
    }
    std::vector<std::string> asked = shaders.types;
    asked.insert(asked.end(), textures.types.begin(), textures.types.end());
    EXPECT_EQ(asked, providerTypes);
}

TEST(NodeTypeBinding, NamesAreExactAndTheFirstBindingStays) {
    orrery::bindNodeTypesAndClasses(nullptr, nullptr);
    NodeClassRegistry& registry = *NodeClassRegistry::Default();
    for (const char* name : {"Shape", "shape ", " shape", "SHAPE"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(registry.getCreator(name), nullptr);
    }
    registry.bindClass<GroupNode>("shape");
    EXPECT_EQ(classOf(*(*registry.getCreator("shape"))()), "ShapeNode");

    // A type of no row, with no bound type above it, makes plain nodes.
    NodeDefinition definition("notInTheTable");
    EXPECT_EQ(classOf(*definition.create()), "NodeBase");
}

} // namespace
