// The images the log-in, registration and password screens name are in the bundle, drawn
// for the frames that show them at 2x and 3x, and see-through where they lie over other
// content.
#include "platform/foundation/NSBundle.h"
#include "platform/graphics/UIImage.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

namespace {

struct BundleImage {
    const char* name;
    CGSize points;  // the size it is drawn for on a 4.7-inch screen
};

const BundleImage accountImages[] = {
    {"appIcon", {89, 89}},
    {"loginImage", {375, 44}},
    {"registImage", {375, 44}},
    {"loginBgView", {272, 92}},
    {"registBgView", {272, 138}},
    {"loginTextfield_0", {13, 15}},
    {"loginTextfield_1", {13, 15}},
    {"loginTextfield_2", {13, 15}},
    {"loginButton", {179, 87}},
    {"loginButtonSelected", {179, 87}},
    {"registButton", {179, 87}},
    {"registButtonSelected", {179, 87}},
    {"forgetPsssword", {15, 15}},
    {"progerssButton", {10, 10}},
    {"passwordIcon", {13, 15}},
    {"confirmBtn", {341, 66}},
};

class LoginImagesTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        NSBundle::setMainBundlePath({});  // the application's own resources
        UIImage::clearNamedCache();
    }
    void TearDown() override
    {
        UIImage::clearNamedCache();
        PlatformTest::TearDown();
    }
};

TEST_F(LoginImagesTest, EveryNamedImageLoadsAtItsSizeOnBothScales)
{
    for (const DeviceProfile& device : {DeviceProfile::iphone6(), DeviceProfile::iphone6plus()}) {
        DeviceProfile::setCurrent(device);
        UIImage::clearNamedCache();
        for (const BundleImage& expected : accountImages) {
            SCOPED_TRACE(std::string(expected.name) + " on " + device.name);
            const auto image = UIImage::imageNamed(expected.name);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->scale(), device.scale);
            EXPECT_NEAR(image->size().width, expected.points.width, 0.5);
            EXPECT_NEAR(image->size().height, expected.points.height, 0.5);
        }
    }
}

TEST_F(LoginImagesTest, ButtonsAndIconsLetTheirGroundShowThrough)
{
    struct Clear {
        const char* name;
        CGPoint point;  // in points
        const char* why;
    };
    const Clear cases[] = {
        {"loginButton", {1, 1}, "the screen shows around the pill"},
        {"registButton", {178, 86}, "the screen shows around the pill"},
        {"shareButton_2", {1, 1}, "the social strip shows around the badge"},
        {"loginTextfield_0", {0.5, 0.5}, "the field shows around the icon"},
        {"passwordIcon", {0.5, 0.5}, "the field shows around the icon"},
        {"forgetPsssword", {0.5, 0.5}, "the screen shows around the ring"},
        {"confirmBtn", {0.5, 0.5}, "the rounded corner"},
    };
    for (const Clear& c : cases) {
        const auto image = UIImage::imageNamed(c.name);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(graphics_test::pixelAt(*image, int(c.point.x * 2), int(c.point.y * 2)).a, 0)
            << c.name << ": " << c.why;
    }
}

}  // namespace
