/*
 * Drives RemoteImageLoader against a LoopbackServer whose SetUp handlers serve pictures sized by
 * their path, a body that is no image, and one past the byte limit. Each test calls `load` with an
 * owner pointer and a completion made by `into`, which writes into an Outcome. The test then runs
 * the loop with runUntilIdle or advance and checks the outcomes, the loader's counters and what
 * the server received. Holds on the server freeze downloads in flight, so the tests can watch
 * concurrency, cancellation and time-outs before releasing them.
 */
#include "platform/net/RemoteImageLoader.h"
#include "platform/foundation/MD5.h"
#include "platform/graphics/UIImage.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <cairo.h>

#include <filesystem>

namespace {

// PNG bytes of a plain width x height picture, made with Cairo.
std::string pngOf(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.1);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    // Cairo hands the PNG over in chunks. Each chunk is appended to the std::string passed as
    // closure, and returning success lets Cairo go on writing.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// What one load got.
struct Outcome {
    // Counting calls tells apart a completion not yet called (0), called once, and never called,
    // which the cancel test needs.
    int calls = 0;
    std::shared_ptr<UIImage> image;
    ImageLoadError error;
};

// Images "/img/<w>x<h>.png" of that size, "/missing.png" (404), "/garbage.png" (no image),
// "/oversized.png" (a picture padded past the loader's byte limit).
class RemoteImageLoaderTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        auto picture = [](const httplib::Request& request, httplib::Response& response) {
            int width = 0, height = 0;
            // For "/img/3x4.png" this reads width 3 and height 4, so the served picture has the
            // size its path names.
            std::sscanf(request.path.c_str(), "/img/%dx%d.png", &width, &height);
            response.set_content(pngOf(width, height), "image/png");
        };
        for (int i = 1; i <= 8; ++i)
            server.on(imagePath(i), picture);
        server.on("/garbage.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>not found</html>", "image/png");
        });
        server.on("/oversized.png", [](const httplib::Request&, httplib::Response& response) {
            std::string bytes = pngOf(2, 2);
            // The padding makes the body one byte longer than maxImageBytes while it still starts
            // as a valid 2 x 2 PNG, so only the size limit can reject it.
            bytes.resize(RemoteImageLoader::maxImageBytes + 1);  // a decoder reads up to the image's end
            response.set_content(bytes, "image/png");
        });
    }
    void TearDown() override
    {
        // The loader is destroyed here, before the base class's TearDown runs, and not later with
        // the fixture's other members.
        loader.reset();
        PlatformTest::TearDown();
    }

    // Picture i is i wide and i + 1 tall, so a pixel width alone shows which address answered.
    static std::string imagePath(int i) { return "/img/" + std::to_string(i) + "x" + std::to_string(i + 1) + ".png"; }

    RemoteImageLoader::Completion into(Outcome& outcome)
    {
        // The Outcome is captured by reference, so it must stay alive until the completion has run
        // or can no longer run.
        return [&outcome](std::shared_ptr<UIImage> image, const ImageLoadError& error) {
            ++outcome.calls;
            outcome.image = std::move(image);
            outcome.error = error;
        };
    }

    LoopbackServer server;
    std::unique_ptr<RemoteImageLoader> loader = std::make_unique<RemoteImageLoader>();
    const int owner1 = 1, owner2 = 2;  // stand-ins for two image views
};

TEST_F(RemoteImageLoaderTest, DownloadsWithTheImageAcceptHeaderAndDecodes)
{
    server.start();
    Outcome outcome;
    loader->load(server.url(imagePath(3)), &owner1, into(outcome));
    // A download answers only once the loop runs, never inside `load`.
    EXPECT_EQ(outcome.calls, 0);
    runUntilIdle();

    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.image);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.image->pixelWidth(), 3);
    EXPECT_EQ(outcome.image->pixelHeight(), 4);
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // The header is compared whole, and find assumes the request carried one.
    EXPECT_EQ(received[0].headers.find("Accept")->second, "image/webp,image/*;q=0.8");
}

// Pictures may live on another server (a content server, a resizer): an image follows
// a redirect anywhere, and carries nothing there but what any image request carries.
TEST_F(RemoteImageLoaderTest, AnImageFollowsARedirectToAnotherOriginWithoutTheToken)
{
    LoopbackServer elsewhere;
    elsewhere.on(imagePath(2),
        [](const httplib::Request&, httplib::Response& response) { response.set_content(pngOf(2, 3), "image/png"); });
    elsewhere.start();
    server.on("/moved.png", [&elsewhere](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", elsewhere.url(imagePath(2)));
    });
    server.start();

    Outcome outcome;
    loader->load(server.url("/moved.png"), &owner1, into(outcome));
    runUntilIdle();
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.image) << outcome.error.message;
    EXPECT_EQ(outcome.image->pixelWidth(), 2);
    auto received = elsewhere.received();
    ASSERT_EQ(received.size(), 1u);
    // The far origin is checked, since that is where a token must not arrive.
    EXPECT_EQ(received[0].headers.count("X-AUTH-TOKEN"), 0u);
    loader.reset();  // its kept-alive connection closes before the other server stops
}

TEST_F(RemoteImageLoaderTest, AtMostSixDownloadsRunAtOnceAndTheRestWaitInOrder)
{
    for (int i = 1; i <= 8; ++i)
        server.hold(imagePath(i));
    server.start();

    std::vector<Outcome> outcomes(8);
    for (int i = 1; i <= 8; ++i)
        loader->load(server.url(imagePath(i)), &owner1, into(outcomes[i - 1]));
    // The counters change inside `load` itself: of eight addresses six start and two wait.
    EXPECT_EQ(loader->runningDownloads(), 6);
    EXPECT_EQ(loader->queuedDownloads(), 2);
    // This waits in real time until the six running requests are parked on the server.
    ASSERT_TRUE(server.waitForHeld(6));
    // While six are held, the seventh address has not reached the server.
    EXPECT_EQ(server.countFor(imagePath(7)), 0);

    server.release();
    runUntilIdle();
    // After the release no request parks any more, so this peak shows that no more than six were
    // in flight before it.
    EXPECT_EQ(server.mostHeldAtOnce(), 6);
    for (int i = 1; i <= 8; ++i) {
        ASSERT_EQ(outcomes[i - 1].calls, 1) << i;
        ASSERT_TRUE(outcomes[i - 1].image) << i;
        EXPECT_EQ(outcomes[i - 1].image->pixelWidth(), i);
    }
    EXPECT_EQ(loader->runningDownloads(), 0);
}

TEST_F(RemoteImageLoaderTest, LoadsOfOneAddressShareOneDownloadThenComeFromMemory)
{
    server.start();
    std::string url = server.url(imagePath(2));
    Outcome first, second;
    loader->load(url, &owner1, into(first));
    // A second owner asking for the same address joins the running download instead of starting
    // one.
    loader->load(url, &owner2, into(second));
    runUntilIdle();
    ASSERT_TRUE(first.image);
    EXPECT_EQ(first.image, second.image);
    EXPECT_EQ(server.countFor(imagePath(2)), 1);

    Outcome again;
    loader->load(url, &owner1, into(again));
    // An image found in memory answers inside `load`, before the loop runs.
    EXPECT_EQ(again.calls, 1) << "a cached image answers at once";
    EXPECT_EQ(again.image, first.image);
    EXPECT_EQ(server.countFor(imagePath(2)), 1);
}

// A screen of 64 x 64 pixels, pictures "/big/<n>.png" of 256 x 256 (16 kB decoded once
// shrunk to the screen's 4096 pixels) and a loader with room for three of them.
TEST_F(RemoteImageLoaderTest, PicturesComeShrunkToTheScreenAndOnlyThoseNobodyHoldsLeaveTheBudget)
{
    DeviceProfile tiny = DeviceProfile::iphone4s();
    tiny.modeWidthPixels = tiny.modeHeightPixels = 64;
    DeviceProfile::setCurrent(tiny);
    for (int n = 1; n <= 8; ++n)
        server.on("/big/" + std::to_string(n) + ".png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(pngOf(256, 256), "image/png");
        });
    server.start();
    // 64 * 64 * 4 = 16384 bytes per shrunk picture, so the budget given to the loader is 49152
    // bytes.
    constexpr std::size_t shrunkBytes = 64 * 64 * 4;
    // The loader is rebuilt with an empty string as its first argument and the three-picture
    // budget.
    loader = std::make_unique<RemoteImageLoader>(std::string(), 3 * shrunkBytes);
    auto url = [&](int n) { return server.url("/big/" + std::to_string(n) + ".png"); };

    std::vector<std::shared_ptr<UIImage>> shown;  // what two views keep showing
    for (int n = 1; n <= 8; ++n) {
        Outcome outcome;
        loader->load(url(n), &owner1, into(outcome));
        runUntilIdle();
        ASSERT_TRUE(outcome.image) << n;
        EXPECT_EQ(outcome.image->pixelWidth(), 64) << n;
        EXPECT_EQ(outcome.image->pixelHeight(), 64) << n;
        // The pixels shrink to 64 x 64 while the laid-out size stays 256 wide.
        EXPECT_EQ(outcome.image->size().width, 256) << "it lays out as the whole picture";
        // Keeping the first two images alive here means the loader cannot drop them while it keeps
        // within budget.
        if (n <= 2)
            shown.push_back(outcome.image);
        EXPECT_LE(loader->decodedBytes(), 3 * shrunkBytes) << n;
    }
    for (int n = 1; n <= 2; ++n) {
        Outcome again;
        // A different owner gets the very same image objects, answered at once.
        loader->load(url(n), &owner2, into(again));
        ASSERT_EQ(again.calls, 1) << "a picture on screen is still in memory";
        EXPECT_EQ(again.image, shown[n - 1]);
    }

    // Views holding more than the budget keep all of it; what they let go leaves next.
    for (int n = 3; n <= 5; ++n) {
        Outcome outcome;
        loader->load(url(n), &owner1, into(outcome));
        runUntilIdle();
        shown.push_back(outcome.image);
    }
    // Five images are held by the test, so 5 * 16384 = 81920 decoded bytes stay counted though the
    // budget is 49152.
    EXPECT_EQ(loader->decodedBytes(), 5 * shrunkBytes);
    shown.clear();
    Outcome next;
    loader->load(url(6), &owner1, into(next));
    runUntilIdle();
    // Once the test lets go of them, the next load brings the total back within three pictures.
    EXPECT_LE(loader->decodedBytes(), 3 * shrunkBytes);
}

TEST_F(RemoteImageLoaderTest, DiskCacheOutlivesTheLoader)
{
    server.start();
    std::string url = server.url(imagePath(5));
    Outcome first;
    loader->load(url, &owner1, into(first));
    runUntilIdle();
    ASSERT_TRUE(first.image);
    // The disk entry is named by the MD5 hex of the full address, under the images folder of the
    // sandbox caches.
    EXPECT_TRUE(std::filesystem::exists(Sandbox::caches() + "/images/" + platform::md5Hex(url)));

    // A fresh loader has an empty memory, so the answer inside `load` must come from disk, with no
    // second request.
    loader = std::make_unique<RemoteImageLoader>();
    Outcome later;
    loader->load(url, &owner1, into(later));
    ASSERT_EQ(later.calls, 1);
    ASSERT_TRUE(later.image);
    EXPECT_EQ(later.image->pixelWidth(), 5);
    EXPECT_EQ(server.countFor(imagePath(5)), 1);
}

TEST_F(RemoteImageLoaderTest, AnAddressThatFailedForGoodIsNotTriedAgain)
{
    server.start();
    // Three lasting failures: a 404, a body that decodes as no image, and one past the byte limit.
    for (std::string path : {"/missing.png", "/garbage.png", "/oversized.png"}) {
        SCOPED_TRACE(path);
        Outcome first, second;
        loader->load(server.url(path), &owner1, into(first));
        runUntilIdle();
        ASSERT_EQ(first.calls, 1);
        EXPECT_FALSE(first.image);
        EXPECT_EQ(first.error.kind, HttpErrorKind::Other);
        EXPECT_TRUE(loader->hasFailed(server.url(path)));

        // The remembered failure answers inside `load` with an error and sends nothing, so the
        // count stays at one.
        loader->load(server.url(path), &owner1, into(second));
        EXPECT_EQ(second.calls, 1);
        EXPECT_FALSE(second.image);
        EXPECT_TRUE(second.error);
        EXPECT_EQ(server.countFor(path), 1);
    }
    Outcome missing;
    loader->load(server.url("/missing.png"), &owner1, into(missing));
    EXPECT_EQ(missing.calls, 1);
    // The third try of "/missing.png" also starts no download.
    EXPECT_EQ(loader->runningDownloads(), 0);
}

TEST_F(RemoteImageLoaderTest, AnAddressIsTriedAgainAfterATimeOut)
{
    server.hold(imagePath(4));
    server.start();
    std::string url = server.url(imagePath(4));
    Outcome first;
    loader->load(url, &owner1, into(first));
    ASSERT_TRUE(server.waitForHeld(1));
    // The clock moves by the loader's time-out while the server still holds the request, so the
    // completion reports TimedOut.
    advance(RemoteImageLoader::timeout);
    ASSERT_EQ(first.calls, 1);
    EXPECT_EQ(first.error.kind, HttpErrorKind::TimedOut);
    // A time-out is not remembered as a lasting failure.
    EXPECT_FALSE(loader->hasFailed(url));

    server.release();
    Outcome second;
    loader->load(url, &owner1, into(second));
    runUntilIdle();
    ASSERT_EQ(second.calls, 1);
    EXPECT_TRUE(second.image);
    // Two requests: the held one, recorded when it arrived, and the new one after the release.
    EXPECT_EQ(server.countFor(imagePath(4)), 2);
}

TEST_F(RemoteImageLoaderTest, AnAddressIsTriedAgainAfterBeingOffline)
{
    // Nothing listens on this port, so the connection is refused and reported as Offline.
    std::string url = LoopbackServer::closedPortUrl("/img/1x2.png");
    Outcome first, second;
    loader->load(url, &owner1, into(first));
    runUntilIdle();
    EXPECT_EQ(first.error.kind, HttpErrorKind::Offline);
    EXPECT_FALSE(loader->hasFailed(url));
    loader->load(url, &owner1, into(second));
    // Offline is not remembered, so the second load waits for a new attempt instead of answering
    // at once.
    EXPECT_EQ(second.calls, 0) << "tried again, not answered from memory of the failure";
    runUntilIdle();
    EXPECT_EQ(second.error.kind, HttpErrorKind::Offline);
}

TEST_F(RemoteImageLoaderTest, CancellingAnOwnerStopsOnlyWhatNobodyElseWaitsFor)
{
    // Seven addresses: address 1 wanted by both owners and 2 to 7 by owner1 alone, so six run and
    // address 7 waits.
    for (int i = 1; i <= 7; ++i)
        server.hold(imagePath(i));
    server.start();

    Outcome shared1, shared2;
    loader->load(server.url(imagePath(1)), &owner1, into(shared1));
    loader->load(server.url(imagePath(1)), &owner2, into(shared2));
    std::vector<Outcome> own(6);
    for (int i = 2; i <= 7; ++i)
        loader->load(server.url(imagePath(i)), &owner1, into(own[i - 2]));
    EXPECT_EQ(loader->queuedDownloads(), 1);

    // Cancelling owner1 stops the five downloads only it wanted and drops the queued one, while
    // address 1 runs on for owner2.
    loader->cancel(&owner1);  // a reused cell's view
    EXPECT_EQ(loader->runningDownloads(), 1) << "only the address owner2 still wants";
    EXPECT_EQ(loader->queuedDownloads(), 0);
    server.release();
    runUntilIdle();

    // owner1's completion for the shared address is never called, though the download finished for
    // owner2.
    EXPECT_EQ(shared1.calls, 0);
    ASSERT_EQ(shared2.calls, 1);
    EXPECT_TRUE(shared2.image);
    for (const auto& outcome : own)
        EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(server.countFor(imagePath(7)), 0) << "the queued download never started";
}

TEST_F(RemoteImageLoaderTest, EmptyAddressAnswersAnErrorAtOnce)
{
    Outcome outcome;
    // An empty address calls the completion with an error inside `load`.
    loader->load("", &owner1, into(outcome));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.error);
}

}  // namespace
