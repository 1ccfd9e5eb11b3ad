/*
 * Tests UIImage::imageNamed against a bundle folder of the test's own, filled with blank PNGs
 * whose pixel sizes identify which file was loaded. SetUp points the main bundle at a fresh Bundle
 * directory under home and empties the named cache; TearDown resets the bundle path and empties
 * the cache again, so no cached image reaches another test. The cases cover which "@Nx" variant is
 * chosen for the screen scale, names given with an extension or a scale, caching, missing or
 * unreadable files, and a fresh choice after the screen scale changes.
 */
#include "platform/foundation/NSBundle.h"
#include "platform/graphics/UIImage.h"
#include "tests/support/PlatformTest.h"

#include <cairo.h>
#include <filesystem>
#include <fstream>

namespace {

// A bundle folder of its own, holding PNG files of chosen pixel sizes.
class ImageNamedTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        resources = home.path() + "/Bundle";
        // The folder must exist before it becomes the main bundle path.
        std::filesystem::create_directories(resources);
        NSBundle::setMainBundlePath(resources);
        UIImage::clearNamedCache();
    }
    void TearDown() override
    {
        // An empty path undoes the bundle set in SetUp.
        NSBundle::setMainBundlePath({});
        UIImage::clearNamedCache();
        PlatformTest::TearDown();
    }

    void writePng(const std::string& fileName, int pixels)
    {
        // Only the pixel size of these files matters; their contents are never checked.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
        // An ASSERT here returns from this helper only, so the calling test carries on after a
        // failed write.
        ASSERT_EQ(cairo_surface_write_to_png(surface, (resources + "/" + fileName).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(surface);
    }

    void useScale(double scale)
    {
        // The current profile is copied and only its scale changed, so its other settings stay as
        // they were.
        DeviceProfile profile = DeviceProfile::current();
        profile.scale = scale;
        DeviceProfile::setCurrent(profile);
    }

    std::string resources;
};

TEST_F(ImageNamedTest, PicksTheVariantOfTheScreenScaleThenOthersThenThePlainFile)
{
    struct Case {
        std::vector<std::pair<std::string, int>> files;  // file, pixels a side
        double screenScale;
        int expectedPixels;
        double expectedScale;
    };
    // Without an exact match the nearest other variant wins: screen 2 with only 1x and 3x loads
    // the 30-pixel file at scale 3, screen 3 with 1x and 2x loads the 2x file, and a lone plain
    // file loads at scale 1.
    const Case cases[] = {
        {{{"icon.png", 10}, {"icon@2x.png", 20}, {"icon@3x.png", 30}}, 2, 20, 2},
        {{{"icon.png", 10}, {"icon@2x.png", 20}, {"icon@3x.png", 30}}, 3, 30, 3},
        {{{"icon.png", 10}, {"icon@2x.png", 20}, {"icon@3x.png", 30}}, 1, 10, 1},
        {{{"icon.png", 10}, {"icon@3x.png", 30}}, 2, 30, 3},
        {{{"icon.png", 10}, {"icon@2x.png", 20}}, 3, 20, 2},
        {{{"icon.png", 10}}, 2, 10, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder and cache, so neither files nor a cached image
        // from the previous case can affect the choice.
        std::filesystem::remove_all(resources);
        std::filesystem::create_directories(resources);
        UIImage::clearNamedCache();
        for (const auto& [file, pixels] : c.files)
            writePng(file, pixels);
        useScale(c.screenScale);
        const auto image = UIImage::imageNamed("icon");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), c.expectedPixels) << "screen scale " << c.screenScale;
        EXPECT_EQ(image->scale(), c.expectedScale);
        // Every variant is 10 points a side at its own scale, e.g. 30 pixels / 3 = 10.
        EXPECT_EQ(image->size(), CGSizeMake(10, 10));
    }
}

TEST_F(ImageNamedTest, NameWithExtensionFindsTheSameFilesAndIsCached)
{
    writePng("loading1@2x.png", 40);
    useScale(2);
    const auto plain = UIImage::imageNamed("loading1");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "loading1");
    EXPECT_EQ(UIImage::imageNamed("loading1"), plain);  // the same object from the cache
    // With the extension the lookup still finds the @2x file, and name() keeps the name exactly as
    // it was passed.
    const auto withExtension = UIImage::imageNamed("loading1.png");
    ASSERT_NE(withExtension, nullptr);
    EXPECT_EQ(withExtension->pixelWidth(), 40);
    EXPECT_EQ(withExtension->name(), "loading1.png");
}

TEST_F(ImageNamedTest, NameCarryingItsScaleLoadsThatFileAtThatScale)
{
    writePng("LaunchImage@2x.png", 40);
    useScale(3);
    // The scale in the name wins over the screen's 3: the 40 pixels give 40 / 2 = 20 points.
    const auto image = UIImage::imageNamed("LaunchImage@2x.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), CGSizeMake(20, 20));
    // A named scale with no such file gives no image, with no fallback to the LaunchImage file
    // that does exist.
    EXPECT_EQ(UIImage::imageNamed("LaunchImage-700@2x.png"), nullptr);
}

TEST_F(ImageNamedTest, MissingOrUnreadableGivesNoImage)
{
    // The file has a .png name but text contents, so it is found and then fails to decode.
    std::ofstream(resources + "/broken.png") << "not a png";
    EXPECT_EQ(UIImage::imageNamed("absent"), nullptr);
    EXPECT_EQ(UIImage::imageNamed("broken"), nullptr);
    EXPECT_EQ(UIImage::imageNamed(""), nullptr);
}

TEST_F(ImageNamedTest, ChangingTheScreenScaleChoosesAgain)
{
    writePng("titleBg@2x.png", 20);
    writePng("titleBg@3x.png", 30);
    useScale(2);
    EXPECT_EQ(UIImage::imageNamed("titleBg")->scale(), 2);
    useScale(3);
    // The earlier lookup at scale 2 does not stick: after the scale changes, the same name gives
    // the 3x file.
    EXPECT_EQ(UIImage::imageNamed("titleBg")->scale(), 3);
}

}  // namespace
