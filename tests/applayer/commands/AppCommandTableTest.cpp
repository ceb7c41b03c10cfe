#include "applayer/commands/AppCommandTable.h"
#include "api/CommandRegistry.h"
#include "api/Paths.h"
#include "applayer/commands/RegisterAppComponents.h"
#include "applayer/commands/cmdAddSubUI.h"
#include "applayer/commands/cmdAlias.h"
#include "applayer/commands/cmdAliasOnly.h"
#include "applayer/commands/cmdEraseListAttribute.h"
#include "applayer/commands/cmdEraseListAttributeOnly.h"
#include "applayer/commands/cmdFixOnAttribute.h"
#include "applayer/commands/cmdInsertListAttribute.h"
#include "applayer/commands/cmdRemovePreCompOverride.h"
#include "applayer/commands/cmdSetAlias.h"
#include "applayer/commands/cmdSetAttr.h"
#include "applayer/commands/cmdSetAttrActive.h"
#include "applayer/commands/cmdSetAttrOnly.h"
#include "applayer/commands/cmdSyncPreCompOverrides.h"
#include "applayer/commands/cmdUnsetAlias.h"
#include "core/graph/NodeRegistry.h"
#include "core/graph/TextRegistry.h"
#include "core/values/VarDouble.h"
#include "core/values/VarString.h"
#include "tests/applayer/commands/CommandTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orrery::appCommandTable;

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

TEST(AppCommandTable, KeepsEveryNameInRegistrationOrder) {
    const std::vector<std::string> expected = words(
        "select selectOnly selectAttr create parent parentOnly reorder createOnly delete connect connectOnly "
        "disconnect disconnectOnly rename move modifyKeyframe modifyAnimationCurve keyframe keyframeOnly "
        "deleteKeyframe deleteSelectedKeyframes setAnimationLayer setAttr setAttrOnly setFrame resetElement "
        "resetElementOnly createWithSetup asset primitive group ungroup copyKeys cutKeys pasteKeys bakeShape "
        "alias aliasOnly setAlias unsetAlias setAttrActive fixOnAttribute createSubUI duplicate deserialize "
        "keyframeLayer separate merge footage polygon editPolygon compReference createConnect "
        "freezeTransform makeEditable resetTransform deletePoints closePath bezierTangent "
        "insertListAttribute eraseListAttribute eraseListAttributeOnly keyframePath rubberHose "
        "deleteAnimation selectPoint preference setProjectDescription selectKeyframe nudgeKeyframe boolean "
        "addAssetToComp replaceAsset replaceGoogleSheetAsset addListAttribute resetAttribute compoundGraph "
        "compoundGraphPreset reorderListAttr compoundGradient reverseAnimation setActiveComposition "
        "setActiveCompositionOnly assignTag assignTagOnly clearTag createTag deleteTag subtractTag "
        "reversePath splitPath renameTag contextFilter createTagOnly centerPivot clearTagSelection "
        "deselectTag selectTag deleteAnimationLayer addRenderItem deleteTagOnly alignSelected "
        "distributeSelected alignKeyframes clearSelection setKeyframeEasing bakeKeyframeAnimation "
        "centroidCenterPivot bakeAnimation joinContours makeFirstPoint addDynamicAttribute "
        "setAttrInstanceName setAttrExpression eraseDynamicAttribute eraseDynamicAttributeOnly "
        "addControlCenter removeControlCenter addBackgroundToSelection truncateVisibility pastePath "
        "importPreset beatCounter preCompose importNodePreset flipGraph createTimeMarker deleteTimeMarker "
        "connectTimeMarker disconnectTimeMarker copyTimeMarkers createEndpointMarkers setHierarchyOffset "
        "addVisibilityArea schedule syncPreCompOverrides particleSystem removePreCompOverride");
    std::vector<std::string> names;
    for (const auto& entry : appCommandTable())
        names.emplace_back(entry.name);
    EXPECT_EQ(names, expected);
}

TEST(AppCommandTable, EachFactoryBuildsAFreshCommandOfItsClassReportingItsName) {
    AppBase app;
    for (const auto& entry : appCommandTable()) {
        if (!entry.factory)
            continue;
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<Command> first(entry.factory(&app, {{"value", Var(1.0)}}));
        const std::unique_ptr<Command> second(entry.factory(&app, {{"value", Var(2.0)}}));
        EXPECT_EQ(first->name(), entry.name);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(dynamic_cast<CommandAdapter*>(first.get())->getArg("value").as<double>(), 1.0);
        EXPECT_EQ(dynamic_cast<CommandAdapter*>(second.get())->getArg("value").as<double>(), 2.0);
    }
    const struct {
        const char* name;
        bool (*isClass)(Command*);
    } classes[] = {
        {"setAttr", [](Command* command) { return dynamic_cast<cmdSetAttr*>(command) != nullptr; }},
        {"setAttrOnly", [](Command* command) { return dynamic_cast<cmdSetAttrOnly*>(command) != nullptr; }},
        {"fixOnAttribute",
         [](Command* command) { return dynamic_cast<cmdFixOnAttribute*>(command) != nullptr; }},
        {"insertListAttribute",
         [](Command* command) { return dynamic_cast<cmdInsertListAttribute*>(command) != nullptr; }},
        {"eraseListAttribute",
         [](Command* command) { return dynamic_cast<cmdEraseListAttribute*>(command) != nullptr; }},
        {"alias", [](Command* command) { return dynamic_cast<cmdAlias*>(command) != nullptr; }},
        {"aliasOnly", [](Command* command) { return dynamic_cast<cmdAliasOnly*>(command) != nullptr; }},
        {"setAlias", [](Command* command) { return dynamic_cast<cmdSetAlias*>(command) != nullptr; }},
        {"unsetAlias", [](Command* command) { return dynamic_cast<cmdUnsetAlias*>(command) != nullptr; }},
        {"setAttrActive",
         [](Command* command) { return dynamic_cast<cmdSetAttrActive*>(command) != nullptr; }},
        {"createSubUI", [](Command* command) { return dynamic_cast<cmdAddSubUI*>(command) != nullptr; }},
        {"eraseListAttributeOnly",
         [](Command* command) { return dynamic_cast<cmdEraseListAttributeOnly*>(command) != nullptr; }},
        {"syncPreCompOverrides",
         [](Command* command) { return dynamic_cast<cmdSyncPreCompOverrides*>(command) != nullptr; }},
        {"removePreCompOverride",
         [](Command* command) { return dynamic_cast<cmdRemovePreCompOverride*>(command) != nullptr; }},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : appCommandTable()) {
            if (entry.name != std::string(c.name))
                continue;
            ASSERT_TRUE(entry.factory);
            const std::unique_ptr<Command> command(entry.factory(&app, {}));
            EXPECT_TRUE(c.isClass(command.get()));
        }
    }
}

class RegisterAppComponentsTest : public orrery::test::LogCaptureTest {
protected:
    orrery::test::TempDir temp;
};

TEST_F(RegisterAppComponentsTest, RegistersEveryCommandWhoseClassExists) {
    AppBase app;
    registerAppComponents(&app);
    log.clear();
    // A second registration of a registered name is refused with an error: exactly the built ones are.
    for (const auto& entry : appCommandTable()) {
        SCOPED_TRACE(entry.name);
        app.commandRegistry()->registerCommand(entry.name, [](Api*, const CommandRegistry::ArgumentMap&) {
            return static_cast<Command*>(nullptr);
        });
        const bool refused = log.contains(spdlog::level::err,
                                          "Command '" + std::string(entry.name) + "' is already registered.");
        EXPECT_EQ(refused, static_cast<bool>(entry.factory));
    }
}

TEST_F(RegisterAppComponentsTest, ReadsTheNodeDefinitionsAndTextsFromTheAssets) {
    const std::string previous = orrery::paths::assetsDirectory;
    const struct {
        std::string assets;
        bool found;
    } cases[] = {{std::string(ORRERY_SOURCE_DIR) + "/assets", true}, {temp.path().string(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assets);
        orrery::paths::assetsDirectory = c.assets;
        NodeRegistry registry;
        AppBase app;
        log.clear();
        registerAppComponents(&app);
        EXPECT_EQ(registry.definition("compNode") != nullptr, c.found);
        EXPECT_EQ(app.textRegistry()->nodeName("compNode"), c.found ? "Composition" : "");
        EXPECT_EQ(log.contains(spdlog::level::err, "Could not read the node definitions: " + c.assets +
                                                       "/Definitions/nodeDefinitions.json"),
                  !c.found);
    }
    orrery::paths::assetsDirectory = previous;
}

} // namespace
