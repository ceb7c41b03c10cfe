#pragma once

#include "core/scene/prefs/GraphicsBackend.h"
#include "core/values/Var.h"

#include <map>
#include <optional>
#include <string>
#include <typeinfo>

class Preferences;

namespace orrery {
template <typename T> std::optional<T> getPreference(const Preferences& preferences, const std::string& name);
} // namespace orrery

// The user's preferences: named values whose type is fixed by the first value stored under a name.
// Used on the GUI thread only; it tells nobody about changes.
class Preferences {
public:
    // A copy sharing the entry's data; the invalid value (and a debug line) when there is none.
    Var getValue(const std::string& name) const;
    // Creates the entry, or writes into the existing one, converting between the number types;
    // a value of another type is refused with a debug line.
    void setValue(const std::string& name, Var value);
    bool exists(const std::string& name) const;

    void setGraphicsBackend(GraphicsBackend backend) { graphicsBackend = backend; }
    GraphicsBackend getGraphicsBackend() const { return graphicsBackend; }

    // The trusted scripts, by whatever text the caller identifies a script with.
    void addScriptPermitted(const std::string& name);
    bool scriptPermitted(const std::string& name) const;

    bool lockPreventsSceneWindowSelection() const;
    bool betaMode() const;
    bool updateInterfaceDuringPlayback() const;
    int globalFontSize() const;
    short renderNotifications() const;
    bool liveMode() const;
    bool audioEnabled() const;
    bool viewportDebugDraw() const;
    bool viewportFPSDraw() const;
    bool fullScreenFocus() const;
    bool developerMode() const;
    bool highContrast() const;
    bool allow3dPrimCreation() const;

    // Every entry in name order, for writing the preferences file.
    const std::map<std::string, Var>& entries() const { return values; }

private:
    template <typename T>
    friend std::optional<T> orrery::getPreference(const Preferences& preferences, const std::string& name);

    std::map<std::string, Var> values;
    GraphicsBackend graphicsBackend = GraphicsBackend::GPU;
};

namespace orrery {

// The entry's value when it exists and holds exactly a T (no conversion).
template <typename T>
std::optional<T> getPreference(const Preferences& preferences, const std::string& name) {
    const auto entry = preferences.values.find(name);
    if (entry == preferences.values.end() || entry->second.type() != typeid(T))
        return std::nullopt;
    return entry->second.template as<T>();
}

template <typename T> T getPreferenceOr(const Preferences& preferences, const std::string& name, T fallback) {
    return getPreference<T>(preferences, name).value_or(std::move(fallback));
}

} // namespace orrery
