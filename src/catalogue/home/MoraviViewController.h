#pragma once
// MoraviViewController: the home screen, root of the first tab. Under the title bar
// ("Moravi", the city button at the left, "定位" at the right) one table shows the banner
// of posters, the strip of the three categories and the products of the chosen category
// in the chosen city, six a page. Pulling the list down loads it again from page 1;
// pulling it up (or tapping the footer) loads the next page. Every load asks for the
// banner first and the product page second, except a category change, which asks for
// the products alone.
//
// Answers are matched to the list they were asked for (ProductPaging): an answer that a
// pull-down, a category or a city change has overtaken is dropped.
#include "platform/foundation/Json.h"
#include "src/catalogue/home/Banner.h"
#include "src/catalogue/home/ProductPaging.h"
#include "src/ui/BaseViewController.h"

#include <memory>
#include <optional>
#include <string>

class CityButton;
class FloatingButton;
class LocationButton;
class ServiceAnswer;

class MoraviViewController : public BaseViewController, public BannerDelegate {
    MORAVI_CREATE(MoraviViewController)

    // ---- Title bar buttons and table parts, made on first access ----
    std::shared_ptr<CityButton> cityButton();
    std::shared_ptr<LocationButton> locationButton();
    // (0, 0, screen width, 150), its delegate this screen.
    std::shared_ptr<Banner> bannerView();
    // The category strip (ProductTypeStrip).
    std::shared_ptr<UIView> productTypeView();

    // The chosen category's server id: 1, 2 or 3.
    long type() const { return type_; }
    void setType(long type) { type_ = type; }
    // True while "电子通信" is chosen: the product page then takes the product as a
    // phone-credit gift.
    bool isPhoneCredit() const { return phoneCredit_; }
    // Every product loaded so far for the chosen city and category.
    const Json& productList() const { return paging_.products(); }
    // The page the next product request asks for.
    long page() const { return paging_.page(); }
    // The cities the server listed; JSON null until that answer arrives.
    const Json& cityList() const { return cityList_; }
    void setCityList(Json cities) { cityList_ = std::move(cities); }

    // ---- Life cycle ----
    void viewDidLoad() override;
    // The city button shows the configured city.
    void viewWillAppear(bool animated) override;

    // ---- Requests ----
    // The cities (request 1).
    void getCityList();
    // The banner (request 3), then the current product page.
    void getBannerList();
    // The current product page (request 2) alone.
    void getProductList();
    // The floating promotion (request 17): once its picture has loaded it lies over the
    // key window, for 6 seconds at most.
    void getfloatingWindow();

    // ---- Actions ----
    // A category button was tapped: the list starts again with that category.
    void changeProductType(UIButton& button);
    // Opens the city choice with the server's cities.
    void changeCity();
    // Opens the vendor map.
    void jumoToMapVC();
    // The city changed: no products, page 1 (the reload comes with "refreshData").
    void reloadCityData();
    // The floating promotion was tapped: it goes, and its page opens when it has a link.
    void floatWindowClick(FloatingButton& button);
    // The floating promotion's time is up: it goes (nothing when it went already).
    void hideFloatWindow(FloatingButton& button);
    // A poster was tapped: a product poster opens its product page, a web poster its page.
    void BannerClick(const Json& poster) override;

    // ---- Table: the banner, the category strip, the products ----
    long numberOfSectionsInTableView(UITableView* tableView) override;
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;
    CGFloat heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    MoraviViewController() = default;
    // The title bar with "Moravi" and no back button.
    void initialize() override;

private:
    // Gives a title-bar button its frame, image, white 12-point title and action, and
    // puts it into the title bar.
    void placeInTitleBar(UIButton& button, CGRect frame, const std::string& imageName, std::optional<std::string> title,
        void (MoraviViewController::*action)());
    void installRefreshControls();
    void observeCityChanges();
    // A pull-down or a new city: loads under way are stale; the banner and page 1 are
    // asked for.
    void restartList();
    // The product list was emptied: the table shows no product rows until the next page.
    void showEmptiedList();
    void loadMore();
    void requestBanner(const ProductPaging::Load& load);
    void requestProducts(const ProductPaging::Load& load);
    void bannerAnswered(
        const ProductPaging::Load& load, const std::string& cityId, bool success, const ServiceAnswer& answer);
    void productsAnswered(const ProductPaging::Load& load, bool success, const ServiceAnswer& answer);
    void endRefreshing();
    // Shows the floating promotion of request 17's answer, when the answer holds one.
    void floatingWindowAnswered(const ServiceAnswer& answer);
    void openProductPage(const Json& product);
    void openProductPoster(const Json& poster);

    std::shared_ptr<CityButton> cityButton_;
    std::shared_ptr<LocationButton> locationButton_;
    std::shared_ptr<Banner> bannerView_;
    std::shared_ptr<UIView> productTypeView_;
    long type_ = 1;
    bool phoneCredit_ = false;
    ProductPaging paging_;
    Json cityList_;
};
