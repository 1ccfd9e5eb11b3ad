#include "platform/net/CurlMulti.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Transfers against a loopback server, noting the thread each answer was handed over on.
class CurlMultiTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        server.on("/answer",
            [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
        server.start();
    }

    platform::CurlMulti::Deliver noteThread()
    {
        return [this](std::uint64_t, HttpResponse response) {
            std::lock_guard lock(mutex);
            answeredOn.push_back(std::this_thread::get_id());
            bodies.push_back(response.bodyText());
            answered.notify_all();
        };
    }

    void start(platform::CurlMulti& transfers, std::uint64_t id)
    {
        HttpRequest request;
        request.method = "GET";
        request.url = server.url("/answer");
        transfers.start(id, request, 30);
    }

    // Blocks the main thread, loop and all, until `count` answers came (or 5 s passed).
    bool waitForAnswers(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return answered.wait_for(lock, 5s, [&] { return answeredOn.size() >= count; });
    }

    LoopbackServer server;
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<std::thread::id> answeredOn;
    std::vector<std::string> bodies;
};

TEST_F(CurlMultiTest, AMainLoopThatSleepsSoonAfterSendingReadsEveryAnswerItself)
{
    // The worker would take over only after a second of the main thread busy.
    platform::CurlMulti transfers(noteThread(), 1s);
    for (std::uint64_t id = 1; id <= 20; ++id) {
        start(transfers, id);
        runUntilIdle();
    }
    ASSERT_EQ(answeredOn.size(), 20u);
    for (std::size_t i = 0; i < answeredOn.size(); ++i) {
        EXPECT_EQ(answeredOn[i], std::this_thread::get_id()) << "answer " << i + 1;
        EXPECT_EQ(bodies[i], "ok");
    }
}

TEST_F(CurlMultiTest, TheWorkerDrivesWhileTheMainThreadStaysBusyAndHandsBackWhenItSleeps)
{
    platform::CurlMulti transfers(noteThread(), 50ms);
    start(transfers, 1);  // a new connection: it waits to be writable before the request goes
    ASSERT_TRUE(waitForAnswers(1));
    runUntilIdle();
    EXPECT_NE(answeredOn[0], std::this_thread::get_id());

    // Back asleep right after sending, the main thread reads the answers again.
    for (std::uint64_t id = 2; id <= 4; ++id) {
        start(transfers, id);
        runUntilIdle();
    }
    ASSERT_EQ(answeredOn.size(), 4u);
    for (std::size_t i = 1; i < answeredOn.size(); ++i)
        EXPECT_EQ(answeredOn[i], std::this_thread::get_id()) << "answer " << i + 1;
    EXPECT_EQ(bodies.back(), "ok");
}

}  // namespace
