#pragma once

#include "applayer/analytics/IAnalytics.h"

namespace orrery {

// The sender of the programs that report nothing: reporting is never enabled and nothing is sent.
class NullAnalytics : public IAnalytics {
public:
    void setReportingEnabled(bool enabled) override;
    bool isReportingEnabled() override;
    void startSession() override;
    void endSession() override;
    void setFirstRun(bool firstRun) override;
    bool isFirstRun() override;
    void waitForPending() override;
    void sendEvent(const std::string& category, const std::string& action, std::optional<std::string> label,
                   std::optional<int> value) override;
};

} // namespace orrery
