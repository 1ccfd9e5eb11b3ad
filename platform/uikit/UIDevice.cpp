/*
 * Answers device queries from DeviceProfile::current(), read afresh on each call, through one
 * function-local static instance.
 */
#include "platform/uikit/UIDevice.h"

#include "platform/foundation/DeviceProfile.h"

UIDevice& UIDevice::currentDevice()
{
    static UIDevice device;
    return device;
}

std::string UIDevice::name() const
{
    // The name is the profile's model with a fixed word put in front.
    return "Moravi " + DeviceProfile::current().model;
}

std::string UIDevice::model() const
{
    return DeviceProfile::current().model;
}

std::string UIDevice::systemName() const
{
    return DeviceProfile::current().systemName;
}

std::string UIDevice::systemVersion() const
{
    return DeviceProfile::current().systemVersion;
}

std::string UIDevice::machine() const
{
    return DeviceProfile::current().machine;
}
