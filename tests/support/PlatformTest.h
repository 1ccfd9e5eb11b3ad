#pragma once
// The base fixture of platform and application tests: a manual clock on a clean main
// run loop, a fresh sandbox and the default device profile.
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunLoop::main().reset();
        clock = std::make_shared<platform::ManualClock>();
        RunLoop::main().setClock(clock);
        DeviceProfile::setCurrent(DeviceProfile::iphone6());
        Sandbox::setHome(home.path());
        NSNotificationCenter::defaultCenter().removeAllObservers();
    }
    void TearDown() override { RunLoop::main().reset(); }

    RunLoop& loop() { return RunLoop::main(); }
    void runUntilIdle() { ASSERT_TRUE(loop().runUntilIdle()); }
    void advance(double seconds) { loop().advance(seconds); }

    TempDir home;
    std::shared_ptr<platform::ManualClock> clock;
};
