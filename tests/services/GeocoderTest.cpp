/*
 * Runs Geocoder address searches whose answers reach a Searcher delegate only when the run loop
 * turns. search() makes a Geocoder, gives it the shared Searcher and keeps it alive, then runs
 * until idle. After that, done and failed hold the answers, each paired with the searched address.
 * Tests cover a known address, a street that falls back to its city, an address added with
 * Gazetteer::addAddress, parameterised failures, and a Geocoder released before the loop runs.
 */
#include "platform/services/Geocoder.h"
#include "platform/services/Gazetteer.h"
#include "platform/services/MapServices.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceSettings.h"
#include "tests/services/ServicesTest.h"

namespace {

// Each callback is recorded with its request's address, so a test can tell which search answered
// and in what order.
class Searcher : public GeocodeSearchDelegate {
public:
    void onGeocodeSearchDone(const GeocodeSearchRequest& request, const GeocodeSearchResponse& response) override
    {
        done.emplace_back(request.address, response);
    }
    void didFailWithError(const GeocodeSearchRequest& request, const NSError& error) override
    {
        failed.emplace_back(request.address, error);
    }
    std::vector<std::pair<std::string, GeocodeSearchResponse>> done;
    std::vector<std::pair<std::string, NSError>> failed;
};

class GeocoderTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // SetUp installs a key; the failure cases overwrite it, or break the network, before they
        // search.
        MapServices::sharedServices().setApiKey(ServiceSettings::value("mapApiKey"));
        searcher = std::make_shared<Searcher>();
    }
    void search(const std::string& address)
    {
        auto geocoder = Geocoder::create();
        geocoder->setDelegate(searcher);
        geocoder->geocodeSearch({address, ""});
        // Keeping the Geocoder matters: one released before the loop runs answers nobody.
        keep.push_back(geocoder);  // the screen keeps its search object
        // Answers come only from the run loop, so done and failed stay empty until this call.
        runUntilIdle();
    }
    std::shared_ptr<Searcher> searcher;
    std::vector<std::shared_ptr<Geocoder>> keep;
};

TEST_F(GeocoderTest, AVendorAddressGeocodesToItsPosition)
{
    search("呼和浩特市新城区中山东路12号");
    ASSERT_EQ(searcher->done.size(), 1u);
    const auto& response = searcher->done[0].second;
    ASSERT_EQ(response.count, 1);
    EXPECT_DOUBLE_EQ(response.geocodes[0].location.latitude, 40.8170);
    EXPECT_DOUBLE_EQ(response.geocodes[0].location.longitude, 111.6850);
    EXPECT_EQ(response.geocodes[0].district, "新城区");
}

TEST_F(GeocoderTest, AnUnknownStreetOfAKnownCityGeocodesToTheCityAndNowhereToNothing)
{
    search("包头市青山区幸福路1号");
    search("火星基地一号");
    ASSERT_EQ(searcher->done.size(), 2u);
    ASSERT_EQ(searcher->done[0].second.count, 1);
    // An unknown street in a known city yields one city-level geocode, placed at the city's
    // coordinates.
    EXPECT_EQ(searcher->done[0].second.geocodes[0].level, "市");
    EXPECT_DOUBLE_EQ(searcher->done[0].second.geocodes[0].location.latitude, 40.6571);
    // Finding no place still counts as success, with count 0 and no geocodes, not as a failure.
    EXPECT_EQ(searcher->done[1].second.count, 0);
    EXPECT_TRUE(searcher->done[1].second.geocodes.empty());
    EXPECT_TRUE(searcher->failed.empty());
}

TEST_F(GeocoderTest, AnAddressATestAddsIsFound)
{
    // The added entry is found by its full address in the next search.
    Gazetteer::addAddress({"赤峰市松山区临潢大街3号", "赤峰市", "松山区", "内蒙古自治区", 42.28, 118.91});
    search("赤峰市松山区临潢大街3号");
    ASSERT_EQ(searcher->done.at(0).second.count, 1);
    EXPECT_DOUBLE_EQ(searcher->done[0].second.geocodes[0].location.longitude, 118.91);
}

// name becomes the test-name suffix, arrange breaks the service before the search, and code is the
// NSError code expected.
struct FailureCase {
    const char* name;
    void (*arrange)();
    long code;
};

class GeocoderFailureTest : public GeocoderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GeocoderFailureTest, TheSearchFailsWithTheServicesError)
{
    // arrange runs after SetUp, so it overrides the key or network status that SetUp left.
    GetParam().arrange();
    search("呼和浩特市新城区中山东路12号");
    EXPECT_TRUE(searcher->done.empty());
    ASSERT_EQ(searcher->failed.size(), 1u);
    EXPECT_EQ(searcher->failed[0].first, "呼和浩特市新城区中山东路12号");
    EXPECT_EQ(searcher->failed[0].second.code, GetParam().code);
}

// The last lambda names each case, for example
// Failures/GeocoderFailureTest.TheSearchFailsWithTheServicesError/Offline. An empty key and a
// three-character key both expect 1002.
INSTANTIATE_TEST_SUITE_P(Failures, GeocoderFailureTest,
    ::testing::Values(FailureCase{"NoKey", [] { MapServices::sharedServices().setApiKey(""); }, 1002},
        FailureCase{"MalformedKey", [] { MapServices::sharedServices().setApiKey("ABC"); }, 1002},
        FailureCase{"Offline", [] { Reachability::setNetworkStatus(NotReachable); }, -1009},
        FailureCase{"Simulated",
            [] {
                Geocoder::simulateFailure(NSError{"MapSearchErrorDomain", 1900, "busy"});
            },
            1900}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeocoderTest, AReleasedSearchObjectAnswersNobody)
{
    auto geocoder = Geocoder::create();
    geocoder->setDelegate(searcher);
    geocoder->geocodeSearch({"呼和浩特市新城区中山东路12号", ""});
    // Dropping the only owner before the loop runs means neither callback fires.
    geocoder.reset();
    runUntilIdle();
    EXPECT_TRUE(searcher->done.empty());
    EXPECT_TRUE(searcher->failed.empty());
}

}  // namespace
