/*
 * Tests the helpers that load a remote image into an image view or into one state of a button,
 * against a small HTTP server on loopback. ImageServer builds two PNGs with plainImage, serves
 * them from its own thread and hands out addresses. Each test starts a load, checks at once that
 * the placeholder shows, then calls runUntilIdle and checks the final image by its size and the
 * completion calls. The fixture resets RemoteImageLoader before and after each test so no loader
 * state carries from one test to the next.
 */
#include "platform/uikit/WebImage.h"
#include "platform/graphics/UIGraphics.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "tests/uikit_views/ViewsTest.h"

#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::shared_ptr<UIImage> plainImage(CGSize size)
{
    // Scale 1 makes the image's point size equal to the size passed in, so the sizes written here
    // are the ones the tests compare with size().
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// Serves "/small.png" (10 x 10) and "/large.png" (30 x 20); anything else is 404.
class ImageServer {
public:
    ImageServer()
    {
        auto small = plainImage(CGSizeMake(10, 10))->pngData();
        auto large = plainImage(CGSizeMake(30, 20))->pngData();
        serve("/small.png", std::string(small.begin(), small.end()));
        serve("/large.png", std::string(large.begin(), large.end()));
        // One request a connection: nothing lingers for the server's stop to wait on.
        server_.set_keep_alive_max_count(1);
        // The port is chosen here and stored, so url() can build addresses before the server
        // thread starts listening.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop, so it runs on its own thread, which the destructor
        // joins.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the server runs would be lost and the thread would never end.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~ImageServer()
    {
        // stop must come before join: the thread's listen call returns only once the server has
        // stopped.
        server_.stop();
        thread_.join();
    }
    // A fresh address each time (a query the server ignores) so no cache answers.
    std::optional<NSURL> url(const std::string& path)
    {
        return NSURL::URLWithString(
            "http://127.0.0.1:" + std::to_string(port_) + path + "?n=" + std::to_string(++counter_));
    }

private:
    void serve(const std::string& path, std::string body)
    {
        // The handler captures the body by value, so it keeps its own copy after serve returns.
        server_.Get(path,
            [body](const httplib::Request&, httplib::Response& response) { response.set_content(body, "image/png"); });
    }
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int counter_ = 0;
};

class WebImageTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        RemoteImageLoader::shared().reset();
    }
    void TearDown() override
    {
        RemoteImageLoader::shared().reset();
        ViewsTest::TearDown();
    }
    // Members are destroyed after TearDown, so the loader is reset while the server is still
    // answering.
    ImageServer server;
    // The 5 x 5 size differs from both served images, and the tests compare shared_ptrs, so a
    // match means this exact placeholder object.
    std::shared_ptr<UIImage> placeholder = plainImage(CGSizeMake(5, 5));
};

TEST_F(WebImageTest, ThePlaceholderShowsUntilTheImageArrives)
{
    auto view = UIImageView::create(CGRectMake(0, 0, 100, 100));
    int calls = 0;
    sd_setImageWithURL(view.get(), server.url("/large.png"), placeholder,
        [&](std::shared_ptr<UIImage> image, const ImageLoadError& error, const std::optional<NSURL>&) {
            ++calls;
            EXPECT_TRUE(image);
            EXPECT_FALSE(error);
        });
    // The placeholder is set synchronously, before any request has been answered.
    EXPECT_EQ(view->image(), placeholder);
    runUntilIdle();
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), CGSizeMake(30, 20));
    EXPECT_EQ(calls, 1);
}

TEST_F(WebImageTest, ANewRequestForTheSameViewCancelsTheOneBefore)
{
    auto view = UIImageView::create(CGRectMake(0, 0, 100, 100));
    std::vector<std::string> done;
    sd_setImageWithURL(
        view.get(), server.url("/large.png"), nullptr, [&](auto, auto&, auto&) { done.push_back("large"); });
    sd_setImageWithURL(
        view.get(), server.url("/small.png"), nullptr, [&](auto, auto&, auto&) { done.push_back("small"); });
    runUntilIdle();
    // Only the second request's completion runs; the first request is cancelled without calling
    // its own.
    EXPECT_EQ(done, std::vector<std::string>{"small"});
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), CGSizeMake(10, 10));
}

TEST_F(WebImageTest, FailuresKeepThePlaceholderAndAGoneViewIsLeftAlone)
{
    auto view = UIImageView::create(CGRectMake(0, 0, 100, 100));
    std::vector<bool> failed;
    auto record = [&](std::shared_ptr<UIImage> image, const ImageLoadError& error, const std::optional<NSURL>&) {
        failed.push_back(!image && bool(error));
    };
    // A missing address fails synchronously: the completion runs before the loop is driven.
    sd_setImageWithURL(view.get(), std::nullopt, placeholder, record);
    EXPECT_EQ(failed, std::vector<bool>{true}) << "no address: at once";
    // A path the server does not know gets a 404, which counts as a failure with an error and no
    // image, and the placeholder stays.
    sd_setImageWithURL(view.get(), server.url("/missing.png"), placeholder, record);
    runUntilIdle();
    EXPECT_EQ(failed, (std::vector<bool>{true, true}));
    EXPECT_EQ(view->image(), placeholder);

    sd_setImageWithURL(view.get(), server.url("/small.png"), placeholder, record);
    // This is the view's only owner, released while the load is still pending; the test expects no
    // third completion call.
    view.reset();
    runUntilIdle();
    EXPECT_EQ(failed.size(), 2u) << "the view is gone: no completion";
}

TEST_F(WebImageTest, AButtonLoadsEachStatesBackgroundOnItsOwn)
{
    auto button = UIButton::create(CGRectMake(0, 0, 100, 40));
    int finished = 0;
    // No completion is passed here; the check at the end shows that this state's load still
    // completes after another state's load has started.
    sd_setBackgroundImageWithURL(button.get(), server.url("/small.png"), UIControlStateHighlighted, placeholder);
    sd_setBackgroundImageWithURL(button.get(), server.url("/large.png"), UIControlStateNormal, placeholder,
        [&](auto, auto&, auto&) { ++finished; });
    EXPECT_EQ(button->backgroundImageForState(UIControlStateNormal), placeholder);
    runUntilIdle();
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(button->backgroundImageForState(UIControlStateNormal));
    EXPECT_EQ(button->backgroundImageForState(UIControlStateNormal)->size(), CGSizeMake(30, 20));
    ASSERT_TRUE(button->backgroundImageForState(UIControlStateHighlighted));
    EXPECT_EQ(button->backgroundImageForState(UIControlStateHighlighted)->size(), CGSizeMake(10, 10))
        << "the normal state's load did not cancel the highlighted one";
}

}  // namespace
