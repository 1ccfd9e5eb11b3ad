#pragma once
// The fixture of the services tests: a clean platform (manual clock, fresh sandbox), the
// outside apps and services back at their start, a fresh application object.
#include "platform/services/OutsideApps.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/PlatformTest.h"

class ServicesTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        OutsideApps::reset();
        UIApplication::sharedApplication()->reset();
    }
    void TearDown() override
    {
        OutsideApps::reset();
        UIApplication::sharedApplication()->reset();
        PlatformTest::TearDown();
    }
};
