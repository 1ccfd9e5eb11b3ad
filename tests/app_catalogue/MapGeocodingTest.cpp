// From the server's vendor entries to pins: what the geocoder makes of each address, a
// geocoder that reports errors, and vendor answers that list nothing usable.
#include "platform/host/ScreenReader.h"
#include "platform/services/Geocoder.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UIAlertView.h"
#include "tests/app_catalogue/MapFixture.h"
#include "tests/support/BadAnswers.h"

#include <optional>

namespace {

// Adds two helpers to the map fixture so that one test can run several cases in a row: a check
// that the screen did nothing at all, and a return to the root that clears what the last case left
// behind.
class MapGeocodingTest : public MapTest {
protected:
    // Nothing placed, nothing shown, nothing asked of the geocoder.
    void expectNothingDone(const std::string& name)
    {
        // The geocoder log holds only calls made since the last OutsideApps::reset(), so an empty
        // log means this case started no search.
        EXPECT_TRUE(searchedAddresses().empty()) << name;
        EXPECT_TRUE(pins().empty()) << name;
        EXPECT_EQ(platform::readScreen().tip, std::nullopt) << name;
        EXPECT_TRUE(UIAlertView::shownAlerts().empty()) << name;
    }
    // Back to the root with the services as at first, for the next case.
    void leave()
    {
        // Pop first, then drop the screen, then run until idle, so that any answers still due
        // arrive before the services and the request log are cleared; resetting earlier would let
        // late calls show up in the next case.
        navigation->popToRootViewControllerAnimated(false);
        map.reset();
        runUntilIdle();
        OutsideApps::reset();
        backend.clearRequests();
    }
};

TEST_F(MapGeocodingTest, EachEntryTheGeocoderLocatesGetsOnePinTheOthersNone)
{
    // In searched, the addresses in the order the geocoder is asked for them; in titles, the pins
    // as "vendor-name", in the order they were added.
    struct Case {
        const char* name;
        Json answer;
        bool geocoderFails;
        std::vector<std::string> searched;
        std::vector<std::string> titles;
    };
    // In the wrong-types case, only the last entry has a non-empty text address, so only it is
    // searched; its name 5 reads as "5" and its null vendor as an empty text, which gives the
    // title "-5".
    const Case cases[] = {
        {"one entry", Json::array({vendor(kXinchengAddress, "竹纤维毛巾", "青城百货")}), false, {kXinchengAddress},
            {"青城百货-竹纤维毛巾"}},
        {"the second address unknown",
            Json::array({vendor(kXinchengAddress, "抽纸三包装", "青城百货"), vendor(kUnknownAddress, "月饼", "火星店"),
                vendor(kSaihanAddress, "手撕牛肉干", "塞上食坊")}),
            false, {kXinchengAddress, kUnknownAddress, kSaihanAddress}, {"青城百货-抽纸三包装", "塞上食坊-手撕牛肉干"}},
        {"every search fails",
            Json::array({vendor(kXinchengAddress, "抽纸三包装", "青城百货"),
                vendor(kHuiminAddress, "保鲜盒四件套", "草原日用"), vendor(kSaihanAddress, "手撕牛肉干", "塞上食坊")}),
            true, {kXinchengAddress, kHuiminAddress, kSaihanAddress}, {}},
        {"entries without an address or of the wrong types",
            Json::array({42, nullptr, "青城百货", Json::array(), {{"name", "抽纸三包装"}, {"vendor", "青城百货"}},
                {{"fetchAddress", 7}}, {{"fetchAddress", ""}}, {{"fetchAddress", nullptr}},
                {{"fetchAddress", kHuiminAddress}, {"name", 5}, {"vendor", nullptr}}}),
            false, {kHuiminAddress}, {"-5"}},
        {"no entry", Json::array(), false, {}, {}},
    };
    for (const Case& c : cases) {
        // Set on every pass, so a failing case never carries over into the next: an error makes
        // every search fail, and nullopt gives normal lookups.
        Geocoder::simulateFailure(c.geocoderFails
                ? std::optional<NSError>(NSError{"MapSearchErrorDomain", 1806, "SERVICE_RESPONSE_ERROR"})
                : std::nullopt);
        serve(c.answer);
        open();
        EXPECT_EQ(searchedAddresses(), c.searched) << c.name;
        EXPECT_EQ(pinTitles(), c.titles) << c.name;
        // Even when every search fails, no tip is shown.
        EXPECT_EQ(platform::readScreen().tip, std::nullopt) << c.name;
        leave();
    }
}

TEST_F(MapGeocodingTest, PinsTellVendorProductAndAddressAndShareThePlaceOfTheirAddress)
{
    serve(Json::array(
        {vendor(kHuiminAddress, "保鲜盒四件套", "草原日用"), vendor(kHuiminAddress, "洗衣液两公斤", "草原日用")}));
    open();
    const auto shown = pins();
    ASSERT_EQ(shown.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(shown[i].subtitle, kHuiminAddress);
        // Both entries share one address, so both pins sit at the gazetteer's place for it.
        EXPECT_DOUBLE_EQ(shown[i].latitude, 40.8156);
        EXPECT_DOUBLE_EQ(shown[i].longitude, 111.6520);
    }
    EXPECT_EQ(shown[0].title, "草原日用-保鲜盒四件套");
    EXPECT_EQ(shown[1].title, "草原日用-洗衣液两公斤");
    // The screen keeps its per-pin arrays in step: one vendor and one altitudeArray entry for each
    // address used.
    EXPECT_EQ(map->useVendorArray(), (std::vector<std::string>{"草原日用", "草原日用"}));
    EXPECT_EQ(map->altitudeArray().size(), map->useAddressArray().size());
}

// A geocoder error used to end the sequence there, so that no pin showed at all, not even
// for the addresses already found.
TEST_F(MapGeocodingTest, AnAddressTheGeocoderFailsOnIsSkippedAndTheSequenceGoesOn)
{
    enum class Outcome { Found, NotFound, Failed };
    struct Case {
        std::vector<Outcome> outcomes;
        std::vector<std::string> titles;
    };
    const std::vector<std::string> addresses{kXinchengAddress, kHuiminAddress, kSaihanAddress};
    const Case cases[] = {
        {{Outcome::Found, Outcome::Found, Outcome::Failed}, {"甲-一", "乙-二"}},
        {{Outcome::Found, Outcome::Failed, Outcome::Found}, {"甲-一", "丙-三"}},
        {{Outcome::Failed, Outcome::NotFound, Outcome::Found}, {"丙-三"}},
        {{Outcome::Failed, Outcome::Failed, Outcome::Failed}, {}},
    };
    for (const Case& c : cases) {
        // An empty list starts no geocoding on opening, so the arrays set below and setFrame()
        // alone drive the sequence.
        serve(Json::array());
        open();
        map->setAddressArray(addresses);
        map->setNameArray({"一", "二", "三"});
        map->setVendorArray({"甲", "乙", "丙"});
        map->setFrame();
        // Each search is answered by hand, and the next one starts only after that answer; index()
        // names the address being searched.
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            ASSERT_EQ(map->index(), std::int64_t(i));
            ASSERT_EQ(searchedAddresses().size(), i + 1);  // one search at a time
            EXPECT_EQ(searchedAddresses().back(), addresses[i]);
            EXPECT_TRUE(pins().empty()) << "pins come once every address is done";
            const GeocodeSearchRequest request{addresses[i], ""};
            switch (c.outcomes[i]) {
            case Outcome::Found: {
                Geocode place;
                // Each found place gets its own latitude, for example 40.82 for i = 2.
                place.location = {40.8 + double(i) / 100, 111.7};
                // A count of 1 with one place counts as found, while an empty answer counts as not
                // found.
                map->onGeocodeSearchDone(request, {1, {place}});
                break;
            }
            case Outcome::NotFound: map->onGeocodeSearchDone(request, {}); break;
            case Outcome::Failed:
                map->didFailWithError(request, NSError{"MapSearchErrorDomain", 1806, "SERVICE_RESPONSE_ERROR"});
                break;
            }
        }
        runUntilIdle();  // the last search's own answer comes after the end and adds nothing
        EXPECT_EQ(pinTitles(), c.titles);
        // poiIndex() ends equal to the number of pins; for Failed, NotFound, Found that is 1.
        EXPECT_EQ(map->poiIndex(), std::int64_t(c.titles.size()));
        leave();
    }
}

TEST_F(MapGeocodingTest, AVendorAnswerThatIsNoListShowsNothingAndStartsNoSearch)
{
    // None of these answers is a bare array: a list wrapped under content, a single entry, and a
    // message.
    const BadAnswers cases = badAnswers({
        {"a list under content",
            FakeBackend::Reply::json({{"content", Json::array({vendor(kXinchengAddress, "竹纤维毛巾", "青城百货")})}})},
        {"an object of one entry", FakeBackend::Reply::json(vendor(kXinchengAddress, "竹纤维毛巾", "青城百货"))},
        {"a message", FakeBackend::Reply::message("城市不存在")},
    });
    for (const BadAnswer& c : cases) {
        backend.script("product/vendor", c.reply);
        open();
        // Each open sends exactly one vendor request, whatever the answer holds.
        ASSERT_EQ(backend.requestsTo("product/vendor").size(), 1u) << c.what;
        expectNothingDone(c.what);
        leave();
    }

    backend.script("product/vendor", FakeBackend::Reply::timeout());
    push();
    // advance(0) lets the request go out; moving 0.1 past the data centre's time-out then makes it
    // time out.
    advance(0);
    advance(ZrServiceDataCentre::timeoutInterval + 0.1);
    runUntilIdle();
    expectNothingDone("time-out");
}

}  // namespace
