// The host's walk without a script: the guide on the first launch, then on the next one
// the main road from the home list to a gift ticket in the ticket tab.
#include "src/app/MainRoad.h"
#include "platform/host/Host.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <sstream>

namespace {

class MainRoadTest : public PlatformTest {
protected:
    std::string walk()
    {
        std::vector<std::string> args{"--home", home.path(), "--server", backend.address()};
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(platform::runHost(args, in, out, err, "AppDelegate"), 0) << err.str();
        return out.str();
    }

    FakeBackend backend;
};

TEST_F(MainRoadTest, SecondLaunchWalksFromAProductToItsTicket)
{
    platform::setHostMainRoad(moraviMainRoad);
    EXPECT_NE(walk().find("screen: UserGuideViewController"), std::string::npos);

    const std::string road = walk();
    const std::string steps[] = {"screen: MoraviViewController", "screen: ProductInfoViewController",
        "  share: wechat-moments / ", "screen: MyTicketViewController", "  text: 1张"};
    std::size_t at = 0;
    for (const std::string& step : steps) {
        at = road.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << road;
    }
    EXPECT_EQ(backend.requestsTo("prize/add").size(), 1u);
    platform::setHostMainRoad({});
}

}  // namespace
