#include "applayer/analytics/NullAnalytics.h"

namespace orrery {

void NullAnalytics::setReportingEnabled(bool) {}

bool NullAnalytics::isReportingEnabled() {
    return false;
}

void NullAnalytics::startSession() {}

void NullAnalytics::endSession() {}

void NullAnalytics::setFirstRun(bool) {}

bool NullAnalytics::isFirstRun() {
    return false;
}

void NullAnalytics::waitForPending() {}

void NullAnalytics::sendEvent(const std::string&, const std::string&, std::optional<std::string>,
                              std::optional<int>) {}

} // namespace orrery
