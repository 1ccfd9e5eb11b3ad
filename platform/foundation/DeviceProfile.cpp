/*
 * Three fixed profiles are built from the struct's defaults, which are the iphone6 values. The
 * other two overwrite only the fields that differ. One process-wide current profile starts as
 * iphone6.
 */
#include "platform/foundation/DeviceProfile.h"

namespace {
DeviceProfile& currentProfile()
{
    // setCurrent assigns into this single object, so a reference from current() stays valid and
    // shows the new profile's values.
    static DeviceProfile profile = DeviceProfile::iphone6();
    return profile;
}
}  // namespace

DeviceProfile DeviceProfile::iphone6()
{
    DeviceProfile p;
    p.name = "iphone6";
    return p;
}

DeviceProfile DeviceProfile::iphone4s()
{
    DeviceProfile p;
    p.name = "iphone4s";
    p.widthPoints = 320;
    p.heightPoints = 480;
    p.modeWidthPixels = 640;
    p.modeHeightPixels = 960;
    p.systemVersion = "7.1.2";
    p.machine = "iPhone4,1";
    return p;
}

DeviceProfile DeviceProfile::iphone6plus()
{
    DeviceProfile p;
    p.name = "iphone6plus";
    p.widthPoints = 414;
    p.heightPoints = 736;
    p.scale = 3;
    p.modeWidthPixels = 1242;
    p.modeHeightPixels = 2208;
    p.machine = "iPhone7,1";
    p.keyboardHeight = 226;
    return p;
}

const DeviceProfile* DeviceProfile::named(const std::string& name)
{
    // The array is built once, so the returned pointers stay valid for the program's whole run. An
    // unknown name gives nullptr.
    static const DeviceProfile profiles[] = {iphone6(), iphone4s(), iphone6plus()};
    for (const auto& p : profiles)
        if (p.name == name)
            return &p;
    return nullptr;
}

const DeviceProfile& DeviceProfile::current()
{
    return currentProfile();
}

void DeviceProfile::setCurrent(const DeviceProfile& profile)
{
    currentProfile() = profile;
}
