// Device and screen facts of Utilities over the device profiles, and the launch image
// chosen from what a bundle holds.
#include "src/core/Utilities.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/graphics/UIGraphics.h"
#include "platform/graphics/UIImage.h"
#include "tests/support/PlatformTest.h"

namespace {

class UtilitiesDeviceTest : public PlatformTest {
protected:
    // Resets the main bundle and the named image cache so no later test resolves names against
    // this test's bundle.
    void TearDown() override
    {
        NSBundle::setMainBundlePath("");
        UIImage::clearNamedCache();
        PlatformTest::TearDown();
    }

    // A bundle holding a small PNG under each of `names`.
    void useBundleWith(const std::vector<std::string>& names)
    {
        bundle = home.path() + "/Bundle";
        NSFileManager::defaultManager().createDirectoryAtPath(bundle, true);
        // Draws one opaque 4×4 image at scale 1, then writes it under each name.
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 4), true, 1);
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        for (const auto& name : names) {
            ASSERT_TRUE(image->writePNGToFile(bundle + "/" + name));
        }
        NSBundle::setMainBundlePath(bundle);
        // The cache is cleared after the bundle switch, so an image cached from an earlier bundle
        // is not returned for the same name.
        UIImage::clearNamedCache();
    }

    static DeviceProfile nonRetinaPhone()
    {
        // Starts from the iPhone 4s profile and drops it to scale 1 with a 320×480 mode.
        DeviceProfile profile = DeviceProfile::iphone4s();
        profile.scale = 1;
        profile.modeWidthPixels = 320;
        profile.modeHeightPixels = 480;
        return profile;
    }

    std::string bundle;
};

TEST_F(UtilitiesDeviceTest, ScreenFactsFollowTheProfile)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone4s());
    EXPECT_TRUE(Utilities::isDeviceiPhone());
    EXPECT_FALSE(Utilities::isDeviceiPhone5());
    EXPECT_TRUE(Utilities::isDeviceRetina());
    // The size is given in pixels, width first: 640*960 for the 4s and 750*1334 for the iPhone 6.
    EXPECT_EQ(Utilities::screenSize(), "640*960");

    DeviceProfile::setCurrent(DeviceProfile::iphone6plus());
    // The tall 6 Plus profile passes the iPhone5 check.
    EXPECT_TRUE(Utilities::isDeviceiPhone5());
    EXPECT_FALSE(Utilities::isDeviceRetina());  // scale 3 is no retina for this test

    DeviceProfile::setCurrent(DeviceProfile::iphone6());
    EXPECT_EQ(Utilities::screenSize(), "750*1334");
}

TEST_F(UtilitiesDeviceTest, LaunchImageFallsBackWhenThePreferredOneIsMissing)
{
    struct Case {
        DeviceProfile profile;
        std::vector<std::string> files;
        std::string expected;
    };
    // The preferred name is used only when the bundle holds that file. Otherwise a fixed -700 name
    // is given even though that file is absent too. A scale-1 phone gets the plain name whatever
    // the bundle holds.
    const std::vector<Case> cases = {
        {DeviceProfile::iphone4s(), {"LaunchImage@2x.png"}, "LaunchImage@2x.png"},
        {DeviceProfile::iphone4s(), {}, "LaunchImage-700@2x.png"},
        {DeviceProfile::iphone6(), {"LaunchImage-568h@2x.png"}, "LaunchImage-568h@2x.png"},
        {DeviceProfile::iphone6(), {"LaunchImage@2x.png"}, "LaunchImage-700-568h@2x.png"},
        {nonRetinaPhone(), {"LaunchImage@2x.png"}, "LaunchImage.png"},
    };
    for (const auto& c : cases) {
        // The bundle is removed each round so that files of one case do not remain for the next.
        NSFileManager::defaultManager().removeItemAtPath(home.path() + "/Bundle");
        useBundleWith(c.files);
        DeviceProfile::setCurrent(c.profile);
        EXPECT_EQ(Utilities::getLaunchImageName(), c.expected) << c.profile.name;
    }
}

TEST_F(UtilitiesDeviceTest, PlatformNamesTheMachine)
{
    struct Case {
        const char* machine;
        const char* name;
    };
    // An identifier outside the known table, such as iPhone9,1 here, gets the "simulator" name,
    // while platform() returns the identifier unchanged.
    for (const auto& c : {Case{"iPhone7,2", "iPhone 6"}, Case{"iPhone3,3", "iPhone 4"}, Case{"iPad2,6", "iPad Mini"},
             Case{"iPod5,1", "iPod Touch Fifth Generation"}, Case{"iPhone9,1", "simulator"}}) {
        DeviceProfile profile = DeviceProfile::iphone6();
        profile.machine = c.machine;
        DeviceProfile::setCurrent(profile);
        EXPECT_EQ(Utilities::platform(), c.machine);
        EXPECT_EQ(Utilities::platformString(), c.name) << c.machine;
    }
}

TEST_F(UtilitiesDeviceTest, BundleFilesAndImages)
{
    useBundleWith({"photo.png"});
    EXPECT_EQ(Utilities::bundlePath("photo.png"), bundle + "/photo.png");
    auto image = Utilities::loadImageByName("photo.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 4);
    // An empty name, no name and a name missing from the bundle all give a null image.
    EXPECT_FALSE(Utilities::loadImageByName(""));
    EXPECT_FALSE(Utilities::loadImageByName(std::nullopt));
    EXPECT_FALSE(Utilities::loadImageByName("missing.png"));

    std::string nested = home.path() + "/a/b/c";
    // Creates the intermediate a and b directories along with c.
    Utilities::CreateDir(nested);
    bool isDirectory = false;
    EXPECT_TRUE(NSFileManager::defaultManager().fileExistsAtPath(nested, &isDirectory));
    EXPECT_TRUE(isDirectory);
    Utilities::CreateDir(nested);  // already there: ignored
}

}  // namespace
