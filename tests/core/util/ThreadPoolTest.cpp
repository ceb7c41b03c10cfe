#include "core/util/ThreadPool.h"
#include "core/util/Dispatcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

TEST(ThreadPool, JobResultsAndExceptionsReachTheFuture) {
    ctpl::thread_pool pool;
    pool.resize(2);
    std::future<int> answer = pool.push([](int) { return 42; });
    std::future<void> failing = pool.push([](int) { throw std::runtime_error("job failed"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(ThreadPool, OneWorkerRunsJobsInPushOrder) {
    ctpl::thread_pool pool;
    pool.resize(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    pool.push([released](int) { released.wait(); });
    std::vector<int> order;
    std::vector<std::future<void>> done;
    for (int i = 0; i < 8; ++i) {
        done.push_back(pool.push([&order, i](int worker) {
            EXPECT_EQ(worker, 0);
            order.push_back(i);
        }));
    }
    release.set_value();
    for (auto& d : done) {
        d.get();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(ThreadPool, ShutdownRunsEveryQueuedJob) {
    std::vector<int> ran;
    std::mutex mutex;
    {
        ctpl::thread_pool pool;
        pool.resize(1);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        pool.push([released](int) { released.wait(); });
        for (int i = 0; i < 5; ++i) {
            pool.push([&, i](int) {
                std::lock_guard lock(mutex);
                ran.push_back(i);
            });
        }
        release.set_value();
    }
    EXPECT_EQ(ran.size(), 5u);
}

TEST(ThreadPool, JobsWaitForWorkersAndBreakTheirPromiseWithoutAny) {
    ctpl::thread_pool waiting;
    std::future<int> queued = waiting.push([](int worker) { return worker + 10; });
    waiting.resize(1);
    EXPECT_EQ(queued.get(), 10);

    std::future<int> orphan;
    {
        ctpl::thread_pool empty;
        orphan = empty.push([](int) { return 1; });
    }
    try {
        orphan.get();
        ADD_FAILURE() << "a job of a pool without workers ran";
    } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
    }
}

TEST(ThreadPool, FinishingPoolTakesNoWorkers) {
    ctpl::thread_pool pool;
    pool.resize(2);
    pool.shutdown();
    EXPECT_EQ(pool.size(), 0);
    pool.resize(3);
    EXPECT_EQ(pool.size(), 0);
    pool.shutdown();
}

TEST(ThreadPool, JobsSeeTheIndexOfTheirWorker) {
    ctpl::thread_pool pool;
    pool.resize(3);
    std::vector<std::future<int>> indices;
    for (int i = 0; i < 64; ++i) {
        indices.push_back(pool.push([](int worker) { return worker; }));
    }
    for (auto& index : indices) {
        const int worker = index.get();
        EXPECT_GE(worker, 0);
        EXPECT_LT(worker, 3);
    }
}

TEST(Dispatcher, WorkerCountKeepsAtLeastOneWorker) {
    const struct {
        unsigned hardware;
        unsigned workers;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {32, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hardware);
        EXPECT_EQ(orrery::workerCountFor(c.hardware), c.workers);
    }
    EXPECT_GE(orrery::threadCount(), 1u);
}

TEST(Dispatcher, SetupTwiceKeepsTheWorkers) {
    orrery::setupDispatcher();
    const int workers = orrery::dispatcher.size();
    EXPECT_EQ(workers, static_cast<int>(orrery::threadCount()));
    orrery::setupDispatcher();
    EXPECT_EQ(orrery::dispatcher.size(), workers);
    EXPECT_EQ(orrery::dispatcher.push([](int) { return 7; }).get(), 7);
}

// Stands for the image cache: made before the pool gets its workers, gone only after the pool.
struct CacheStandIn {
    ~CacheStandIn() {
        std::fprintf(stderr, orrery::dispatcher.size() == 0 ? "pool down first\n" : "pool still running\n");
    }
};

TEST(Dispatcher, ShutsDownBeforeEarlierStatics) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static CacheStandIn cache;
            orrery::setupDispatcher();
            orrery::dispatcher.push([](int) {});
            std::exit(0);
        },
        testing::ExitedWithCode(0), "pool down first");
}

} // namespace
