#include "core/scene/prefs/Preferences.h"

#include "core/values/VarHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace {
const char* const kPermittedScripts = "permittedScripts";
} // namespace

Var Preferences::getValue(const std::string& name) const {
    const auto entry = values.find(name);
    if (entry == values.end()) {
        spdlog::debug("Preference \"{}\" does not exist.", name);
        return Var();
    }
    return entry->second;
}

void Preferences::setValue(const std::string& name, Var value) {
    const auto entry = values.find(name);
    if (entry == values.end()) {
        values.emplace(name, std::move(value));
        return;
    }
    if (!value.copy_into(entry->second)) {
        spdlog::debug("Cannot set preference. Type mismatch: {} existing, but trying to set {}",
                      entry->second.handler()->typeName(), value.handler()->typeName());
    }
}

bool Preferences::exists(const std::string& name) const {
    return values.count(name) != 0;
}

void Preferences::addScriptPermitted(const std::string& name) {
    std::vector<std::string> scripts;
    if (exists(kPermittedScripts))
        scripts = getValue(kPermittedScripts).as<std::vector<std::string>>();
    if (std::find(scripts.begin(), scripts.end(), name) == scripts.end())
        scripts.push_back(name);
    setValue(kPermittedScripts, Var(std::move(scripts)));
}

bool Preferences::scriptPermitted(const std::string& name) const {
    if (!exists(kPermittedScripts))
        return false;
    const auto scripts = getValue(kPermittedScripts).as<std::vector<std::string>>();
    return std::find(scripts.begin(), scripts.end(), name) != scripts.end();
}

bool Preferences::lockPreventsSceneWindowSelection() const {
    return orrery::getPreferenceOr(*this, "lockPreventsSceneWindowSelection", false);
}

bool Preferences::betaMode() const {
    return orrery::getPreferenceOr(*this, "betaFeatures", false);
}

bool Preferences::updateInterfaceDuringPlayback() const {
    return orrery::getPreferenceOr(*this, "updateUIDuringPlayback", false);
}

int Preferences::globalFontSize() const {
    const auto size = orrery::getPreference<short>(*this, "fontSize");
    return size && *size != 0 ? 14 : 12;
}

short Preferences::renderNotifications() const {
    return orrery::getPreferenceOr<short>(*this, "renderNotifications", 0);
}

bool Preferences::liveMode() const {
    return orrery::getPreferenceOr(*this, "attributeEditorLiveMode", false);
}

bool Preferences::audioEnabled() const {
    return orrery::getPreferenceOr(*this, "playAudio", false);
}

bool Preferences::viewportDebugDraw() const {
    return orrery::getPreferenceOr(*this, "viewportDebugDraw", false);
}

bool Preferences::viewportFPSDraw() const {
    return orrery::getPreferenceOr(*this, "viewportDrawFPS", false);
}

bool Preferences::fullScreenFocus() const {
    return orrery::getPreferenceOr(*this, "focusIsFullScreen", false);
}

bool Preferences::developerMode() const {
    return orrery::getPreferenceOr(*this, "developerModeNew", false);
}

bool Preferences::highContrast() const {
    return orrery::getPreferenceOr(*this, "highContrastUIMode", false);
}

bool Preferences::allow3dPrimCreation() const {
    return orrery::getPreferenceOr(*this, "create3dPrims", false);
}
