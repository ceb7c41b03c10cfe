#include "core/util/Dispatcher.h"

#include <cstdlib>
#include <mutex>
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
    // Handlers registered now run at exit before the statics that existed by now are destroyed (the
    // image cache among them), so no job can outlive the state that it fills.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit([] { dispatcher.shutdown(); }); });
    dispatcher.resize(static_cast<int>(threadCount()));
}

} // namespace orrery
