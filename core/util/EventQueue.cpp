#include "core/util/EventQueue.h"

#include <utility>

namespace orrery {

namespace {

std::function<void()>& handler() {
    static std::function<void()> installed;
    return installed;
}

} // namespace

void setEventQueueHandler(std::function<void()> newHandler) {
    handler() = std::move(newHandler);
}

void flushEventQueue() {
    if (handler())
        handler()();
}

} // namespace orrery
