#include "core/scene/s11n/Renames.h"

#include "core/scene/s11n/RecordEdits.h"
#include "tests/core/scene/s11n/SceneFixtures.h"
#include "tests/support/MigrationSteps.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::childrenOf;
using orrery::test::connectionTexts;
using orrery::test::nodeById;

TEST(RecordEdits, AttributePathsSplitAtTheFirstDot) {
    struct Case {
        std::string path;
        std::string nodeId;
        std::string attrId;
    };
    const Case cases[] = {
        {"a#1.b.c", "a#1", "b.c"}, {"a#1", "a#1", ""}, {".x", "", "x"}, {"", "", ""}, {"a#1.", "a#1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(orrery::splitAttributePath(c.path), std::make_pair(c.nodeId, c.attrId));
    }
}

TEST(RecordEdits, IdPrefixesRenameOnlyWholeTypeNames) {
    struct Case {
        std::string text;
        std::string renamed;
    };
    const Case cases[] = {
        {"stringManiplator#2", "stringManipulator#2"},
        {"stringManiplator", "stringManipulator"},
        {"stringManiplator#2.text", "stringManipulator#2.text"},
        {"stringManiplator2#1", "stringManiplator2#1"},
        {"stringManiplatorX", "stringManiplatorX"},
        {"#7", "#7"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        orrery::renameIdPrefix(text, "stringManiplator", "stringManipulator");
        EXPECT_EQ(text, c.renamed);
    }
}

TEST(RecordEdits, AttributeWritesReplaceWholeRecords) {
    s11n::File file = orrery::test::sceneFile("v1.0.0-renames.orr");
    s11n::Node& camera = nodeById(file, "planarCamera#1");
    orrery::setAttributeValue(camera, "cameraPositionOffset", Var(3.0));
    EXPECT_TRUE(camera.attributes.at("cameraPositionOffset").expression.empty());
    EXPECT_EQ(camera.attributes.at("cameraPositionOffset").value.as<double>(), 3.0);

    orrery::renameAttribute(camera, "cameraRotation", "rotation");
    EXPECT_FALSE(camera.attributes.count("cameraRotation"));
    EXPECT_EQ(camera.attributes.at("rotation").value.as<double>(), 30.0);
    orrery::renameAttribute(camera, "missing", "elsewhere");
    EXPECT_FALSE(camera.attributes.count("elsewhere"));
}

// Every rename of the migration ladder applied to a file that needs them all.
TEST(Renames, OldFileGetsTheRenamedTypesAttributesAndTargets) {
    s11n::File file = orrery::test::sceneFile("v1.0.0-renames.orr");
    orrery::test::runEveryMigrationStep(file);

    const std::vector<std::string> connections = {
        "stringManipulator#2.text -> textShape#1.text",
        "arrayManipulator#1.out -> stringManipulator#2.input",
        "stringManiplator2#1.text -> #7.text",
        "ellipseShape#1.center -> conicalGradientShader#1.center",
        "ellipseShape#1.radius -> conicalGradientShaderLegacy#1.radius",
        "textShape#1.position -> planarCamera#1.position.x",
        "textShape#1.rotation -> planarCamera#1.rotation",
        "textShape#1.scale -> planarCamera#1.positionOffset",
        "ellipseShape#1.out -> boundingBox#1.inputShapes.3",
        "ellipseShape#1.out -> boundingBoxes#1.inputShape.0",
        "dynamicIndexManager#1.dynamicIndex -> ellipseShape#1.radius",
        "duplicator#4.dynamicIndex.x -> ellipseShape#1.opacity",
    };
    EXPECT_EQ(connectionTexts(file), connections);
    EXPECT_EQ(childrenOf(file, "compNode#1"),
              (std::vector<std::string>{"stringManipulator#2", "stringManiplator2#1", "#7",
                                        "arrayManipulator#1", "assetFromSmartFolder#1"}));

    struct Node {
        std::string id;
        std::string type;
    };
    const Node nodes[] = {
        {"compNode#1", "compNode"},
        {"stringManipulator#2", "stringManipulator"},
        {"stringManiplator2#1", "stringManiplator2"},
        {"#7", "stringManipulator"},
        {"arrayManipulator#1", "arrayManipulator"},
        {"assetFromSmartFolder#1", "assetFromSmartFolder"},
        {"conicalGradientShaderLegacy#1", "conicalGradientShaderLegacy"},
        {"conicalGradientShader#1", "conicalGradientShader"},
        {"halftoneLegacyFilter#1", "halftoneLegacyFilter"},
        {"planarCamera#1", "planarCamera"},
        {"autoCrop#1", "autoCrop"},
        {"particleShape#1", "particleShape"},
        {"visualModifier#1", "visualModifier"},
    };
    ASSERT_EQ(file.nodes.size(), std::size(nodes));
    for (size_t i = 0; i < file.nodes.size(); ++i) {
        EXPECT_EQ(file.nodes[i].nodeId, nodes[i].id);
        EXPECT_EQ(file.nodes[i].nodeType, nodes[i].type);
    }

    const auto attributeIds = [&file](const std::string& id) {
        std::vector<std::string> ids;
        for (const auto& [attrId, record] : nodeById(file, id).attributes)
            ids.push_back(attrId);
        return ids;
    };
    EXPECT_EQ(attributeIds("planarCamera#1"),
              (std::vector<std::string>{"position", "positionOffset", "rotation"}));
    EXPECT_EQ(nodeById(file, "planarCamera#1").attributes.at("rotation").value.as<double>(), 30.0);
    EXPECT_EQ(nodeById(file, "planarCamera#1").attributes.at("positionOffset").expression, "time");
    EXPECT_EQ(attributeIds("autoCrop#1"), (std::vector<std::string>{"alignX", "alignY"}));
    EXPECT_EQ(attributeIds("particleShape#1"),
              (std::vector<std::string>{"colorOverLifespan", "scaleOverLifespan"}));
    EXPECT_TRUE(nodeById(file, "particleShape#1").attributes.at("colorOverLifespan").locked);
    EXPECT_EQ(attributeIds("visualModifier#1"), (std::vector<std::string>{"scaleStrength"}));
}

TEST(Renames, ConnectionsIntoLinearGradientsMoveToTheirOffset) {
    s11n::File file;
    file.connections = {{"a#1.out", "linearGradientShader#1.start.x"},
                        {"a#1.out", "linearGradientShader#2.end"},
                        {"a#1.out", "linearGradientShader#3"},
                        {"a#1.out", "radialGradientShader#1.start.x"}};
    orrery::retargetLinearGradientConnections(file);
    EXPECT_EQ(connectionTexts(file), (std::vector<std::string>{"a#1.out -> linearGradientShader#1.offset.x",
                                                               "a#1.out -> linearGradientShader#2.offset.x",
                                                               "a#1.out -> linearGradientShader#3",
                                                               "a#1.out -> radialGradientShader#1.start.x"}));
}

} // namespace
