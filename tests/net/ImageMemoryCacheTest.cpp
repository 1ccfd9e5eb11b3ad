#include "platform/net/ImageMemoryCache.h"
#include "platform/graphics/UIImage.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<UIImage> pictureOf(int width, int height)
{
    return UIImage::fromSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), 1);
}

TEST(ImageMemoryCache, DropsTheLeastRecentlyUsedWhenPixelsPassTheLimit)
{
    platform::ImageMemoryCache cache(2 * 10 * 10 * 4);  // room for two 10 x 10 pictures
    cache.put("a", pictureOf(10, 10));
    cache.put("b", pictureOf(10, 10));
    ASSERT_TRUE(cache.get("a"));  // "a" is now the most recent
    cache.put("c", pictureOf(10, 10));

    EXPECT_TRUE(cache.get("a"));
    EXPECT_FALSE(cache.get("b"));
    EXPECT_TRUE(cache.get("c"));
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.bytes(), 800u);

    cache.put("a", pictureOf(5, 5));  // replacing counts the new size only
    EXPECT_EQ(cache.bytes(), 400u + 100u);
    cache.put("huge", pictureOf(20, 20));  // alone above the limit: kept, all else dropped
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_TRUE(cache.get("huge"));
}

}  // namespace
