#pragma once

#include "core/util/ThreadPool.h"

namespace orrery {

// The process-wide worker pool; empty until setupDispatcher gives it workers.
extern ctpl::thread_pool dispatcher;

// Hardware threads less two (left to the GUI and the render), but never fewer than one worker:
// a pool without workers would leave every waiter waiting for ever.
unsigned threadCount();
unsigned workerCountFor(unsigned hardwareThreads);

// Called once at start-up, before the first asset loads. The pool then shuts down at exit ahead of
// every static object that existed before the call.
void setupDispatcher();

} // namespace orrery
