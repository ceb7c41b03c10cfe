#include "core/scene/s11n/SaveNode.h"

#include "core/scene/INamedPathHelper.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Writes paths under /project against the root name "@project".
class ProjectPaths : public INamedPathHelper {
public:
    std::string encode(const std::string& path) const override {
        return path.rfind("/project", 0) == 0 ? "@project" + path.substr(8) : path;
    }
    std::optional<std::string> decode(const std::string& path) const override { return path; }
};

class SaveNode : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* clip = define(
            "clip", {{"filePath", "string"}, {"sources", "list"}, {"gain", "double"}, {"out", "double"}});
        AttributeDefinition* source = clip->getAttribute("sources")->addListChild("compound");
        source->addChild(new AttributeDefinition("filePath", "string"));
        source->addChild(new AttributeDefinition("level", "double"));
        clip->getAttribute("out")->addTriggers({"gain"});
    }
};

TEST_F(SaveNode, KeepsWhatDiffersFromTheDefinition) {
    std::unique_ptr<NodeBase> origin = create("clip");
    origin->setId("clip#1");
    std::unique_ptr<NodeBase> node = create("clip");
    node->setId("clip#2");
    EXPECT_EQ(s11n::saveNode(node.get(), nullptr).encode(),
              json({{"nodeId", "clip#2"}, {"nodeType", "clip"}}));

    node->setAttr("filePath", Var(std::string("/project/clips/a.wav")));
    node->ensureListAttribute("sources.1");
    node->setAttr("sources.1.filePath", Var(std::string("/project/b.wav")));
    node->setAttr("sources.1.level", Var(0.5));
    node->setAttr("gain", Var(2.0));
    node->setContextFilters({5, 2});
    node->setHierarchyOffset(3.5);
    node->setAliasOrigin(origin.get());

    const json plain = s11n::saveNode(node.get(), nullptr).encode();
    EXPECT_EQ(plain["alias"], "clip#1");
    EXPECT_EQ(plain["hierarchyOffset"], 3.5);
    EXPECT_EQ(plain["contextFilter"].size(), 2u);
    EXPECT_FALSE(plain["attributes"].contains("out"));
    EXPECT_EQ(plain["attributes"]["gain"], json({{"value", 2.0}, {"varType", "double"}}));
    EXPECT_EQ(plain["attributes"]["filePath"]["value"], "/project/clips/a.wav");

    ProjectPaths paths;
    const json named = s11n::saveNode(node.get(), &paths).encode();
    EXPECT_EQ(named["attributes"]["filePath"]["value"], "@project/clips/a.wav");
    const json& sources = named["attributes"]["sources"]["list"];
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[1]["compound"]["filePath"]["value"], "@project/b.wav");
    EXPECT_EQ(sources[1]["compound"]["level"]["value"], 0.5);
    // The live attributes keep their paths.
    EXPECT_EQ(s11n::saveNode(node.get(), nullptr).encode(), plain);
}

} // namespace
