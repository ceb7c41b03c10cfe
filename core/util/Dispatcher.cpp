#include "core/util/Dispatcher.h"

#include <thread>

namespace orrery {

ctpl::thread_pool dispatcher;

unsigned workerCountFor(unsigned hardwareThreads) {
    return hardwareThreads > 3 ? hardwareThreads - 2 : 1;
}

unsigned threadCount() {
    return workerCountFor(std::thread::hardware_concurrency());
}

void setupDispatcher() {
    dispatcher.resize(static_cast<int>(threadCount()));
}

} // namespace orrery
