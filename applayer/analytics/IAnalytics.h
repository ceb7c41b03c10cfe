#pragma once

#include <optional>
#include <string>

namespace orrery {

// The usage-reporting sender that the application object owns: the program hands it over at start-up.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void setReportingEnabled(bool enabled) = 0;
    virtual bool isReportingEnabled() = 0;
    // A session starts at most once per run.
    virtual void startSession() = 0;
    virtual void endSession() = 0;
    // Whether this is the user's first run of the program: the application object sets it when the
    // user's palette library does not exist yet.
    virtual void setFirstRun(bool firstRun) = 0;
    virtual bool isFirstRun() = 0;
    // Blocks until every report already handed over has been sent.
    virtual void waitForPending() = 0;
    virtual void sendEvent(const std::string& category, const std::string& action,
                           std::optional<std::string> label = std::nullopt,
                           std::optional<int> value = std::nullopt) = 0;
};

} // namespace orrery
