/*
 * Tests the blocking fetch helpers against a loopback server and local files.
 * dataWithContentsOfURL gives bytes only for a 2xx answer or an existing file, and nothing for a
 * 404, a closed port or text that is not a URL. fetchSynchronously is checked against a server
 * that holds the request, to see that it gives up after its own time-out in real time.
 */
#include "platform/net/DataFetch.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <chrono>
#include <fstream>

namespace {

class DataFetchTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        server.on("/share.jpg", [](const httplib::Request&, httplib::Response& response) {
            // The length 7 is given explicitly because the body contains a zero byte, which would
            // otherwise end the string early.
            response.set_content(std::string("\xFF\xD8\x00jpeg", 7), "image/jpeg");
        });
        server.on("/missing.jpg", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        // The server holds this path and never answers, so only the client's time-out can end the
        // fetch.
        server.hold("/held.jpg");
        server.start();
    }
    LoopbackServer server;
};

TEST_F(DataFetchTest, ReturnsTheBytesOfA2xxAnswerAndNothingOtherwise)
{
    auto bytes = dataWithContentsOfURL(server.url("/share.jpg"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(platform::stringFromData(*bytes), std::string("\xFF\xD8\x00jpeg", 7));

    EXPECT_FALSE(dataWithContentsOfURL(server.url("/missing.jpg")));
    EXPECT_FALSE(dataWithContentsOfURL(LoopbackServer::closedPortUrl("/share.jpg")));
    EXPECT_FALSE(dataWithContentsOfURL("not a url"));
}

TEST_F(DataFetchTest, ReadsFileAddresses)
{
    std::string path = home.path() + "/local.bin";
    std::ofstream(path) << "local bytes";
    auto bytes = dataWithContentsOfURL("file://" + path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(platform::stringFromData(*bytes), "local bytes");
    EXPECT_FALSE(dataWithContentsOfURL("file://" + home.path() + "/none.bin"));
}

TEST_F(DataFetchTest, GivesUpAfterItsRealTimeOut)
{
    // The one place where real time passes: this fetch blocks by design.
    auto started = std::chrono::steady_clock::now();
    HttpRequest request;
    request.url = server.url("/held.jpg");
    request.timeout = 0.2;
    HttpResponse response = fetchSynchronously(request);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(response.error, HttpErrorKind::TimedOut);
    // A lower bound of 0.15 s leaves room for timer slack below the 0.2 s time-out. The 2 s upper
    // bound shows the fetch did not wait on some longer default.
    EXPECT_GE(waited, 0.15);
    EXPECT_LT(waited, 2.0);
}

}  // namespace
