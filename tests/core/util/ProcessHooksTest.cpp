#include "core/util/CsvTerminator.h"
#include "core/util/EventQueue.h"
#include "core/util/GpuWorkarounds.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessHooks, EventQueueCallsTheInstalledHandlerOnly) {
    orrery::flushEventQueue();
    int calls = 0;
    orrery::setEventQueueHandler([&] { ++calls; });
    orrery::flushEventQueue();
    orrery::flushEventQueue();
    EXPECT_EQ(calls, 2);
    int replacementCalls = 0;
    orrery::setEventQueueHandler([&] { ++replacementCalls; });
    orrery::flushEventQueue();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(replacementCalls, 1);
    orrery::setEventQueueHandler({});
    orrery::flushEventQueue();
    EXPECT_EQ(replacementCalls, 1);
}

TEST(ProcessHooks, StencilFlagTakesOnlyTheExactArgument) {
    ASSERT_FALSE(orrery::gpuWorkarounds::enableStencilBuffer);
    orrery::gpuWorkarounds::processArgs({"orrery", "--force_stencil_enable", "force_stencil_enable2"});
    EXPECT_FALSE(orrery::gpuWorkarounds::enableStencilBuffer);
    orrery::gpuWorkarounds::processArgs({"orrery", "force_stencil_enable"});
    EXPECT_TRUE(orrery::gpuWorkarounds::enableStencilBuffer);
    orrery::gpuWorkarounds::processArgs({});
    EXPECT_TRUE(orrery::gpuWorkarounds::enableStencilBuffer);
    orrery::gpuWorkarounds::enableStencilBuffer = false;
}

TEST(ProcessHooks, CsvTerminators) {
    const char anyLineEnd = char(-2);
    EXPECT_TRUE(isCsvTerminator('\r', anyLineEnd));
    EXPECT_TRUE(isCsvTerminator('\n', anyLineEnd));
    EXPECT_FALSE(isCsvTerminator(anyLineEnd, anyLineEnd));
    EXPECT_FALSE(isCsvTerminator(',', anyLineEnd));
    EXPECT_TRUE(isCsvTerminator(';', ';'));
    EXPECT_FALSE(isCsvTerminator('\n', ';'));
}

} // namespace
