/*
 * Exercises the simulated location services. CLGeocoder turns a coordinate into placemarks from
 * the gazetteer, or into an error when the place is far, offline, cancelled or made to fail.
 * CLLocationManager delivers fixes and errors to a Locator delegate, and only when the run loop
 * turns. Which fixes arrive depends on the distance filter, the authorization status and the
 * position set with static simulate* calls, all of which are shared process-wide. The fixture
 * builds each manager with best accuracy and a distance filter of 10.
 */
#include "platform/services/CLGeocoder.h"
#include "platform/services/CLLocationManager.h"
#include "platform/services/Gazetteer.h"
#include "platform/services/Reachability.h"
#include "tests/services/ServicesTest.h"

namespace {

// Locator records every callback in order. stopAtFirstFix makes it stop the manager from inside
// its first update callback.
class Locator : public CLLocationManagerDelegate {
public:
    void didUpdateToLocation(CLLocationManager& manager, const std::shared_ptr<CLLocation>& newLocation,
        const std::shared_ptr<CLLocation>& oldLocation) override
    {
        fixes.push_back(newLocation->coordinate());
        // oldLocation is null for the first fix and set for every later one.
        hadPrevious.push_back(oldLocation != nullptr);
        if (stopAtFirstFix)
            manager.stopUpdatingLocation();
    }
    void didFailWithError(CLLocationManager&, const NSError& error) override { errors.push_back(error.code); }
    void didChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus status) override
    {
        statuses.push_back(status);
    }

    bool stopAtFirstFix = false;
    std::vector<CLLocationCoordinate2D> fixes;
    std::vector<bool> hadPrevious;
    std::vector<long> errors;
    std::vector<CLAuthorizationStatus> statuses;
};

class LocationTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        manager = CLLocationManager::create();
        locator = std::make_shared<Locator>();
        manager->setDelegate(locator);
        manager->setDesiredAccuracy(kCLLocationAccuracyBest);
        // With 10, the move of about a metre in the updates test brings no fix, while the move to
        // another city does.
        manager->setDistanceFilter(10);
    }

    struct Reverse {
        std::vector<std::shared_ptr<CLPlacemark>> placemarks;
        std::optional<NSError> error;
    };
    // The completion writes into result by reference, and runUntilIdle delivers it before result
    // is returned.
    Reverse reverseGeocode(double latitude, double longitude)
    {
        Reverse result;
        CLGeocoder::create()->reverseGeocodeLocation(CLLocation::withLatitude(latitude, longitude),
            [&](const std::vector<std::shared_ptr<CLPlacemark>>& placemarks, const std::optional<NSError>& error) {
                result = {placemarks, error};
            });
        runUntilIdle();
        return result;
    }

    std::shared_ptr<CLLocationManager> manager;
    std::shared_ptr<Locator> locator;
};

struct CityCase {
    double latitude, longitude;
    const char* city;
};

class ReverseGeocodingTest : public LocationTest, public ::testing::WithParamInterface<CityCase> {};

TEST_P(ReverseGeocodingTest, APositionBecomesItsCityFromTheGazetteer)
{
    auto result = reverseGeocode(GetParam().latitude, GetParam().longitude);
    // The message dereferences error only when the assertion fails, which happens only when error
    // is set.
    ASSERT_FALSE(result.error) << result.error->localizedDescription;
    ASSERT_EQ(result.placemarks.size(), 1u);
    // City and State come from addressDictionary, and locality repeats City.
    EXPECT_EQ(result.placemarks[0]->addressDictionary()["City"], GetParam().city);
    EXPECT_EQ(result.placemarks[0]->addressDictionary()["State"], "内蒙古自治区");
    EXPECT_EQ(result.placemarks[0]->locality(), GetParam().city);
}

INSTANTIATE_TEST_SUITE_P(Cities, ReverseGeocodingTest,
    ::testing::Values(CityCase{40.8424, 111.7490, "呼和浩特市"},  // the centre
        CityCase{40.8156, 111.6520, "呼和浩特市"},                // a vendor's street
        CityCase{40.60, 109.90, "包头市"}, CityCase{39.61, 109.78, "鄂尔多斯市"}, CityCase{42.26, 118.89, "赤峰市"}));

// A position at a known address also yields a sub-locality and a street.
TEST_F(LocationTest, ReverseGeocodingNamesTheStreetOfAKnownAddress)
{
    auto result = reverseGeocode(40.8156, 111.6520);
    ASSERT_EQ(result.placemarks.size(), 1u);
    EXPECT_EQ(result.placemarks[0]->subLocality(), "回民区");
    EXPECT_EQ(result.placemarks[0]->addressDictionary()["Street"], "新华大街58号");
}

TEST_F(LocationTest, ReverseGeocodingFailsFarFromEveryPlaceOfflineOrWhenMadeTo)
{
    // Far from every place gives the no-result code. Offline gives kCLErrorNetwork. The network is
    // restored before the simulated failure, so that error comes from simulateFailure alone.
    EXPECT_EQ(reverseGeocode(31.23, 121.47).error->code, kCLErrorGeocodeFoundNoResult);
    Reachability::setNetworkStatus(NotReachable);
    EXPECT_EQ(reverseGeocode(40.8424, 111.7490).error->code, kCLErrorNetwork);
    Reachability::setNetworkStatus(ReachableViaWWAN);
    CLGeocoder::simulateFailure(NSError{"kCLErrorDomain", kCLErrorLocationUnknown, "made to fail"});
    auto failed = reverseGeocode(40.8424, 111.7490);
    EXPECT_TRUE(failed.placemarks.empty());
    EXPECT_EQ(failed.error->code, kCLErrorLocationUnknown);
}

TEST_F(LocationTest, CancelledReverseGeocodingAnswersCancelled)
{
    auto geocoder = CLGeocoder::create();
    std::optional<NSError> error;
    geocoder->reverseGeocodeLocation(
        CLLocation::withLatitude(40.8, 111.7), [&](const auto&, const std::optional<NSError>& e) { error = e; });
    // isGeocoding is still true because the answer waits for the run loop; cancelling first makes
    // the completion report kCLErrorGeocodeCanceled.
    EXPECT_TRUE(geocoder->isGeocoding());
    geocoder->cancelGeocode();
    runUntilIdle();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kCLErrorGeocodeCanceled);
}

TEST_F(LocationTest, UpdatesArriveWhileUpdatingAndMovedPastTheDistanceFilter)
{
    manager->startUpdatingLocation();
    // startUpdatingLocation delivers nothing by itself; the first fix waits for the run loop.
    EXPECT_TRUE(locator->fixes.empty()) << "fixes come on the main run loop";
    runUntilIdle();
    ASSERT_EQ(locator->fixes.size(), 1u);
    // The device stands where the gazetteer puts it.
    const std::optional<GazetteerPlace> start = Gazetteer::devicePlace();
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(locator->fixes[0], CLLocationCoordinate2DMake(start->latitude, start->longitude));
    // The first fix has no previous location.
    EXPECT_EQ(locator->hadPrevious, std::vector<bool>{false});

    CLLocationManager::simulatePosition(
        CLLocationCoordinate2D{start->latitude + 0.00001, start->longitude + 0.00001});  // about a metre
    runUntilIdle();
    // A move of about a metre stays inside the filter of 10, so no fix arrives.
    EXPECT_EQ(locator->fixes.size(), 1u);

    CLLocationManager::simulatePosition(CLLocationCoordinate2D{40.6571, 109.8404});
    runUntilIdle();
    ASSERT_EQ(locator->fixes.size(), 2u);
    EXPECT_EQ(locator->hadPrevious, (std::vector<bool>{false, true}));
    // location() follows the latest delivered fix.
    EXPECT_EQ(manager->location()->coordinate(), CLLocationCoordinate2DMake(40.6571, 109.8404));

    // Once stopped, new positions reach nobody.
    manager->stopUpdatingLocation();
    CLLocationManager::simulatePosition(CLLocationCoordinate2D{39.6086, 109.7813});
    runUntilIdle();
    EXPECT_EQ(locator->fixes.size(), 2u);
}

TEST_F(LocationTest, NoFixWithoutPermissionUntilTheUserAllows)
{
    // While permission is undecided, starting gives no fix. Once the request is allowed, the
    // delegate hears the new status and the pending start yields a fix without another start call.
    CLLocationManager::simulateAuthorizationStatus(kCLAuthorizationStatusNotDetermined);
    manager->startUpdatingLocation();
    runUntilIdle();
    EXPECT_TRUE(locator->fixes.empty());

    manager->requestWhenInUseAuthorization();
    runUntilIdle();
    EXPECT_EQ(CLLocationManager::authorizationStatus(), kCLAuthorizationStatusAuthorizedWhenInUse);
    EXPECT_EQ(locator->statuses.back(), kCLAuthorizationStatusAuthorizedWhenInUse);
    EXPECT_EQ(locator->fixes.size(), 1u);

    // Denying while updating reports one kCLErrorDenied and brings no further fix.
    CLLocationManager::simulateAuthorizationStatus(kCLAuthorizationStatusDenied);
    runUntilIdle();
    EXPECT_EQ(locator->errors, std::vector<long>{kCLErrorDenied});
    EXPECT_EQ(locator->fixes.size(), 1u);
}

TEST_F(LocationTest, WithoutAPositionTheManagerReportsItUnknown)
{
    // With no position, starting reports kCLErrorLocationUnknown but keeps updating. A position
    // set later brings the fix, and the delegate then stops the manager.
    CLLocationManager::simulatePosition(std::nullopt);
    locator->stopAtFirstFix = true;
    manager->startUpdatingLocation();
    runUntilIdle();
    EXPECT_EQ(locator->errors, std::vector<long>{kCLErrorLocationUnknown});

    CLLocationManager::simulatePosition(CLLocationCoordinate2D{40.8424, 111.7490});
    runUntilIdle();
    EXPECT_EQ(locator->fixes.size(), 1u);
    EXPECT_FALSE(manager->isUpdatingLocation()) << "the delegate stopped at its first fix";
}

}  // namespace
