#include "core/scene/prefs/Preferences.h"

#include "core/values/Color.h"
#include "core/values/VarHandler.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using orrery::test::LogCaptureTest;

using PreferencesTest = LogCaptureTest;

TEST_F(PreferencesTest, MissingNameGivesInvalidValueAndOneDebugLine) {
    Preferences preferences;
    EXPECT_FALSE(preferences.getValue("nope").isValid());
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Preference \"nope\" does not exist."});
    EXPECT_EQ(log.lines().front().level, spdlog::level::debug);
    EXPECT_FALSE(preferences.exists("nope"));

    preferences.setValue("any", Var(Color()));
    EXPECT_TRUE(preferences.exists("any"));
}

TEST_F(PreferencesTest, EntryKeepsItsTypeAndConvertsNumbers) {
    Preferences preferences;
    preferences.setValue("count", Var(5));
    const Var earlier = preferences.getValue("count");

    preferences.setValue("count", Var(true));
    EXPECT_EQ(preferences.getValue("count").handler()->typeName(), "int");
    EXPECT_EQ(preferences.getValue("count").as<int>(), 1);
    // Copies share the entry's data, so an earlier copy shows the new value.
    EXPECT_EQ(earlier.as<int>(), 1);
    EXPECT_TRUE(log.texts().empty());

    preferences.setValue("flag", Var(true));
    preferences.setValue("flag", Var(std::string("yes")));
    EXPECT_TRUE(preferences.getValue("flag").as<bool>());
    EXPECT_TRUE(
        log.contains(spdlog::level::debug,
                     "Cannot set preference. Type mismatch: bool existing, but trying to set string"));
}

TEST(Preferences, TypedGettersNeedTheirExactType) {
    struct Case {
        const char* label;
        const char* name;
        Var value;
        std::function<int(const Preferences&)> read;
        int expected;
    };
    const Case cases[] = {
        {"font size 0", "fontSize", Var(short(0)), &Preferences::globalFontSize, 12},
        {"font size 1", "fontSize", Var(short(1)), &Preferences::globalFontSize, 14},
        {"font size 2", "fontSize", Var(short(2)), &Preferences::globalFontSize, 14},
        {"font size stored as int", "fontSize", Var(1), &Preferences::globalFontSize, 12},
        {"font size missing", "other", Var(short(1)), &Preferences::globalFontSize, 12},
        {"notifications", "renderNotifications", Var(short(3)), &Preferences::renderNotifications, 3},
        {"notifications as int", "renderNotifications", Var(3), &Preferences::renderNotifications, 0},
        {"beta as bool", "betaFeatures", Var(true), &Preferences::betaMode, 1},
        {"beta as int", "betaFeatures", Var(1), &Preferences::betaMode, 0},
        {"old developer name", "developerMode", Var(true), &Preferences::developerMode, 0},
        {"developer", "developerModeNew", Var(true), &Preferences::developerMode, 1},
        {"3d primitives", "create3dPrims", Var(true), &Preferences::allow3dPrimCreation, 1},
        {"fps", "viewportDrawFPS", Var(true), &Preferences::viewportFPSDraw, 1},
        {"playback", "updateUIDuringPlayback", Var(true), &Preferences::updateInterfaceDuringPlayback, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Preferences preferences;
        preferences.setValue(c.name, c.value);
        EXPECT_EQ(c.read(preferences), c.expected);
    }
}

TEST(Preferences, TypedReadsForOtherCode) {
    Preferences preferences;
    preferences.setValue("name", Var(std::string("x")));
    EXPECT_EQ(orrery::getPreference<std::string>(preferences, "name"), "x");
    EXPECT_EQ(orrery::getPreference<int>(preferences, "name"), std::nullopt);
    EXPECT_EQ(orrery::getPreferenceOr<std::string>(preferences, "missing", "fallback"), "fallback");
}

TEST_F(PreferencesTest, TrustedScriptsAreKeptOnceInOrder) {
    Preferences preferences;
    EXPECT_FALSE(preferences.scriptPermitted("a"));
    preferences.addScriptPermitted("b");
    preferences.addScriptPermitted("a");
    preferences.addScriptPermitted("b");
    EXPECT_EQ(preferences.getValue("permittedScripts").as<std::vector<std::string>>(),
              (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(preferences.scriptPermitted("a"));
    EXPECT_FALSE(preferences.scriptPermitted("A"));

    // A list under that name of another type trusts nothing.
    Preferences odd;
    odd.setValue("permittedScripts", Var(3));
    odd.addScriptPermitted("a");
    EXPECT_FALSE(odd.scriptPermitted("a"));
}

} // namespace
