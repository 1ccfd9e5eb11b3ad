// Utilities: which device and screen the application runs on, bundle paths and images.
#include "src/core/CompactScreen.h"
#include "src/core/Utilities.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIScreen.h"

#include <array>
#include <map>

namespace {

// getLaunchImageName uses fixed index pairs into this table, so the order of entries must stay as
// it is: 0 to 4 serve phones, 5 to 8 portrait tablets and 9 to 12 landscape tablets.
constexpr std::array<const char*, 13> kLaunchImages = {
    "LaunchImage.png",
    "LaunchImage@2x.png",
    "LaunchImage-700@2x.png",
    "LaunchImage-568h@2x.png",
    "LaunchImage-700-568h@2x.png",
    "LaunchImage-700-Portrait@2x~ipad.png",
    "LaunchImage-Portrait@2x~ipad.png",
    "LaunchImage-700-Portrait~ipad.png",
    "LaunchImage-Portrait~ipad.png",
    "LaunchImage-Landscape@2x~ipad.png",
    "LaunchImage-700-Landscape@2x~ipad.png",
    "LaunchImage-Landscape~ipad.png",
    "LaunchImage-700-Landscape~ipad.png",
};

bool launchImageExists(std::size_t index)
{
    auto image = UIImage::imageNamed(kLaunchImages[index]);
    // A null result and an image that loads with zero width both count as missing.
    return image && image->size().width != 0;
}

// The first name when its image exists, else the second.
std::string launchImage(std::size_t preferred, std::size_t fallback)
{
    // Only the preferred name is probed; the fallback is returned without checking that its image
    // exists.
    return kLaunchImages[launchImageExists(preferred) ? preferred : fallback];
}

const std::map<std::string, std::string>& modelNames()
{
    // Built once, on the first call; platformString reports any machine identifier missing from
    // this table as the simulator.
    static const std::map<std::string, std::string> names = {
        {"iPod1,1", "iPod Touch"},
        {"iPod2,1", "iPod Touch Second Generation"},
        {"iPod3,1", "iPod Touch Third Generation"},
        {"iPod4,1", "iPod Touch Fourth Generation"},
        {"iPod5,1", "iPod Touch Fifth Generation"},
        {"iPhone1,1", "iPhone"},
        {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},
        {"iPhone3,2", "iPhone 4"},
        {"iPhone3,3", "iPhone 4"},
        {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5"},
        {"iPhone5,2", "iPhone 5"},
        {"iPhone5,3", "iPhone 5c"},
        {"iPhone5,4", "iPhone 5c"},
        {"iPhone6,1", "iPhone 5s"},
        {"iPhone6,2", "iPhone 5s"},
        {"iPhone7,1", "iPhone 6Plus"},
        {"iPhone7,2", "iPhone 6"},
        {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2"},
        {"iPad2,2", "iPad 2"},
        {"iPad2,3", "iPad 2"},
        {"iPad2,4", "iPad 2"},
        {"iPad3,1", "iPad 3"},
        {"iPad3,2", "iPad 3"},
        {"iPad3,3", "iPad 3"},
        {"iPad3,4", "iPad 4"},
        {"iPad3,5", "iPad 4"},
        {"iPad3,6", "iPad 4"},
        {"iPad2,5", "iPad Mini"},
        {"iPad2,6", "iPad Mini"},
        {"iPad2,7", "iPad Mini"},
    };
    return names;
}

}  // namespace

bool Utilities::isDeviceiPhone()
{
    return UI_USER_INTERFACE_IDIOM() == UIUserInterfaceIdiom::Phone;
}

bool Utilities::isDeviceRetina()
{
    // Exact comparison with 2.0, so a screen of any other scale, such as 3.0, reads as not retina.
    return UIScreen::mainScreen().scale() == 2.0;
}

bool Utilities::isDeviceiPhone5()
{
    if (UI_USER_INTERFACE_IDIOM() != UIUserInterfaceIdiom::Phone) {
        return false;
    }
    // Any height above 480 points counts, so every phone taller than that returns true as well.
    return UIScreen::mainScreen().bounds().size.height > 480;
}

std::string Utilities::getLaunchImageName()
{
    if (isDeviceiPhone()) {
        // The compact-screen check runs first and wins when the taller-phone check would also
        // hold.
        if (platform::isCompactScreen()) {
            return launchImage(1, 2);
        }
        if (isDeviceiPhone5()) {
            return launchImage(3, 4);
        }
        // Plain phone case: the first name is returned without probing whether its image exists.
        return kLaunchImages[0];
    }
    // Any orientation other than the two portrait ones, such as face up or unknown, picks a
    // landscape image.
    auto orientation = UIDevice::currentDevice().orientation();
    bool portrait =
        orientation == UIDeviceOrientation::Portrait || orientation == UIDeviceOrientation::PortraitUpsideDown;
    bool retina = isDeviceRetina();
    if (portrait) {
        return retina ? launchImage(5, 6) : launchImage(7, 8);
    }
    return retina ? launchImage(9, 10) : launchImage(11, 12);
}

std::string Utilities::bundlePath(const std::string& name)
{
    std::string path = NSBundle::mainBundle().bundlePath();
    // An empty name returns the bundle path itself, with no trailing slash.
    if (name.empty()) {
        return path;
    }
    return path + "/" + name;
}

std::shared_ptr<UIImage> Utilities::loadImageByName(const std::optional<std::string>& name)
{
    // A missing or empty name gives null without touching the file system.
    if (!name || name->empty()) {
        return nullptr;
    }
    // A file at the bundle's top level wins; the named-image lookup runs only when that file
    // cannot be loaded.
    if (auto image = UIImage::imageWithContentsOfFile(bundlePath(*name))) {
        return image;
    }
    return UIImage::imageNamed(*name);
}

void Utilities::CreateDir(const std::string& path)
{
    NSFileManager::defaultManager().createDirectoryAtPath(path, true);
}

std::string Utilities::platform()
{
    return UIDevice::currentDevice().machine();
}

std::string Utilities::platformString()
{
    const auto& names = modelNames();
    auto found = names.find(platform());
    // Any identifier absent from the table yields simulator.
    return found == names.end() ? "simulator" : found->second;
}

std::string Utilities::screenSize()
{
    CGSize size = UIScreen::mainScreen().currentMode().size;
    // %.f prints each dimension as a whole number, e.g. a width of 640 and a height of 1136 give
    // 640*1136.
    return stringWithFormat("%.f*%.f", size.width, size.height);
}
