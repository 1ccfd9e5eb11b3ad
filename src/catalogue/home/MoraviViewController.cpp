/*
 * Runs the home screen: a three-section table holding the city's banner, the product-category
 * strip and the paged product list, with city and locate buttons in the title bar. A full load
 * asks for the banner first, then for the products of the same load. A category change asks for
 * products only. paging_ decides which load is current, so an answer for a replaced load is
 * dropped. Pull-down, load-more, a category change and the city-choice notifications each restart,
 * extend or clear the list. Rows and banner posters open product or note pages, and the title-bar
 * buttons open the city choice and the map.
 */
#include "src/catalogue/home/MoraviViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/RefreshFooter.h"
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UIScreen.h"
#include "src/catalogue/alliance/NoteViewController.h"
#include "src/catalogue/home/CityButton.h"
#include "src/catalogue/home/LocationButton.h"
#include "src/catalogue/home/ProductRow.h"
#include "src/catalogue/home/ProductTypeStrip.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/WyConfig.h"
#include "src/ui/BackButton.h"
#include "src/ui/CityChoiceOpening.h"
#include "src/ui/DefaultCell.h"
#include "src/ui/ProductPageOpening.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/ScreenPushing.h"
#include "src/ui/UITableView+Category.h"

namespace {

// Section order in the table: banner, category strip, products. The first two have one row each.
constexpr long kBannerSection = 0;
constexpr long kCategorySection = 1;
constexpr long kProductSection = 2;
constexpr CGFloat kBannerHeight = 150;
constexpr CGFloat kTableTop = 65;

// With no configured city this is an empty id, sent as such and compared as such when a banner
// answer arrives.
std::string configuredCityId()
{
    return WyConfig::currentConfig().cityId().value_or("");
}

// A plain cell holding one shared view (the banner, the category strip).
std::shared_ptr<UITableViewCell> holderCell(
    UITableView& table, const std::string& identifier, const std::shared_ptr<UIView>& content)
{
    // Every call passes the same shared view, so the cell only hosts it; a new cell is made when
    // none can be reused.
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = UITableViewCell::create(UITableViewCellStyle::Default, identifier);
    // No highlight, since a tap on these rows opens nothing.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->contentView()->addSubview(content);
    return cell;
}

MORAVI_REGISTER_CONTROLLER(MoraviViewController);

}  // namespace

void MoraviViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("Moravi");
    // The home screen is a root screen, so its title bar shows no back button.
    backBtn()->setHidden(true);
}

// ---- Parts made on first access ----

void MoraviViewController::placeInTitleBar(UIButton& button, CGRect frame, const std::string& imageName,
    std::optional<std::string> title, void (MoraviViewController::*action)())
{
    // The common setup of both title-bar buttons: frame, image, white 12-point title and a tap
    // action that reaches this screen through a weak reference.
    button.setFrame(frame);
    button.setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button.setTitle(std::move(title), UIControlStateNormal);
    button.setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button.titleLabel()->setFont(UIFont::systemFontOfSize(12));
    button.addTarget(weakSelfAs<MoraviViewController>(), action, UIControlEventTouchUpInside);
    topTitleView()->addSubview(button.shared_from_this());
}

std::shared_ptr<CityButton> MoraviViewController::cityButton()
{
    if (!cityButton_) {
        cityButton_ = CityButton::buttonWithType(UIButtonType::Custom);
        // The title is the configured city name, which may be absent; viewWillAppear sets it again
        // at each appearance.
        placeInTitleBar(*cityButton_, CGRectMake(15, 20, 78, 44), "cityChoose", WyConfig::currentConfig().cityName(),
            &MoraviViewController::changeCity);
    }
    return cityButton_;
}

std::shared_ptr<LocationButton> MoraviViewController::locationButton()
{
    if (!locationButton_) {
        locationButton_ = LocationButton::buttonWithType(UIButtonType::Custom);
        // The button is 48 points wide with its right edge 15 points from the screen edge: on a
        // 375-point screen, x is 312.
        placeInTitleBar(*locationButton_, CGRectMake(screenSize().width - 48 - 15, 20, 48, 44), "location",
            std::string("定位"), &MoraviViewController::jumoToMapVC);
        locationButton_->titleLabel()->setTextAlignment(NSTextAlignment::Right);
    }
    return locationButton_;
}

std::shared_ptr<Banner> MoraviViewController::bannerView()
{
    if (!bannerView_) {
        bannerView_ = Banner::create();
        // Full width and 150 points tall; the banner row takes its height from this frame.
        bannerView_->setFrame(CGRectMake(0, 0, screenSize().width, kBannerHeight));
        bannerView_->setDelegate(weakSelfAs<BannerDelegate>());
    }
    return bannerView_;
}

std::shared_ptr<UIView> MoraviViewController::productTypeView()
{
    if (!productTypeView_) {
        // A tap on a category button calls changeProductType with that button.
        productTypeView_ = ProductTypeStrip::make(
            UIControl::targetAction(weakSelfAs<MoraviViewController>(), &MoraviViewController::changeProductType));
    }
    return productTypeView_;
}

// ---- Life cycle ----

void MoraviViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Calling the accessors creates both buttons and puts them in the title bar before the screen
    // shows.
    cityButton()->setAlpha(1);
    locationButton()->setAlpha(1);
    const CGSize screen = screenSize();
    // The height is the screen height less the title bar and one point.
    tableView()->setFrame(CGRectMake(0, kTableTop, screen.width, screen.height - kTitleBarHeight - 1));
    // The frame runs on under the opaque tab bar: the inset lets the last row and the
    // load-more footer scroll above it.
    tableView()->setContentInset(UIEdgeInsetsMake(0, 0, kTabBarHeight, 0));
    // The controls are installed before the first load, so that its answer's endRefreshing finds a
    // header and a footer to stop.
    installRefreshControls();
    getfloatingWindow();
    // cityList_ fills only when this answer arrives; the city choice gets whatever it holds at the
    // tap.
    getCityList();
    getBannerList();
    // The city choice posts refreshData and then refreshCityData. Both observers hold this screen
    // weakly and do nothing once it is gone.
    observeCityChanges();
}

void MoraviViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Returning from the city choice shows the newly stored city name.
    cityButton()->setTitle(WyConfig::currentConfig().cityName(), UIControlStateNormal);
}

void MoraviViewController::installRefreshControls()
{
    auto weak = weakSelfAs<MoraviViewController>();
    // The closures hold the screen weakly, so the table's refresh controls do not keep it alive.
    UITableViewCategory::setPullHeaderController(*tableView(), weak, [weak] {
        if (auto self = weak.lock())
            self->restartList();
    });
    tableView()->setRefreshFooter(RefreshFooter::footerWithRefreshingTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->loadMore();
    }));
}

void MoraviViewController::observeCityChanges()
{
    auto weak = weakSelfAs<MoraviViewController>();
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(shared_from_this(), NotificationName::refreshData, [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->restartList();
    });
    centre.addObserver(shared_from_this(), NotificationName::refreshCityData, [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->reloadCityData();
    });
}

// ---- Loading ----

void MoraviViewController::restartList()
{
    // Back to the first load, show the list as it now stands, then run a full banner-then-products
    // load.
    paging_.restart();
    showEmptiedList();
    getBannerList();
}

void MoraviViewController::showEmptiedList()
{
    // The table keeps its rows until told: it would go on showing the old products (which
    // a tap no longer opens) and, for a row it laid out afresh, a blank product of none.
    tableView()->reloadData();
}

void MoraviViewController::loadMore()
{
    // Loading more also asks for the banner again, then for the products of the next load.
    requestBanner(paging_.nextLoad());
}

void MoraviViewController::reloadCityData()
{
    // Empties the list without a request. After a city choice, the refreshData posted just before
    // has already started the new city's load.
    paging_.clear();
    showEmptiedList();
}

void MoraviViewController::getCityList()
{
    request<MoraviViewController>(
        kRequestCityList, {}, nullptr, [](MoraviViewController& self, bool success, const ServiceAnswer& answer) {
            if (!success)
                return;
            // A failed answer keeps the previous list.
            self.cityList_ = Records::contentList(answer.value());
        });
}

void MoraviViewController::getBannerList()
{
    requestBanner(paging_.currentLoad());
}

void MoraviViewController::getProductList()
{
    // Products only: the banner depends on the city, not on the category.
    requestProducts(paging_.currentLoad());
}

void MoraviViewController::requestBanner(const ProductPaging::Load& load)
{
    // The city id is captured so the answer can tell whether the city changed meanwhile.
    const std::string cityId = configuredCityId();
    request<MoraviViewController>(kRequestPosterList, {cityId}, nullptr,
        [load, cityId](MoraviViewController& self, bool success, const ServiceAnswer& answer) {
            self.bannerAnswered(load, cityId, success, answer);
        });
}

void MoraviViewController::bannerAnswered(
    const ProductPaging::Load& load, const std::string& cityId, bool success, const ServiceAnswer& answer)
{
    if (!success) {
        // Only the current load stops the spinners, so a failure for a replaced load cannot end a
        // newer load's refresh.
        if (paging_.isCurrent(load)) {
            paging_.failed(load);
            endRefreshing();
        }
        return;
    }
    // The banner belongs to the city; a category change since the request leaves it valid.
    if (cityId == configuredCityId()) {
        bannerView()->setList(Records::contentList(answer.value()));
        tableView()->reloadData();
    }
    // Products follow only while the load is current. They are asked for the city configured then,
    // even when the banner was dropped for a city change.
    if (paging_.isCurrent(load))
        requestProducts(load);
}

void MoraviViewController::requestProducts(const ProductPaging::Load& load)
{
    // Parameters in order: page number of the load, category, city id read at request time.
    request<MoraviViewController>(kRequestProductList, {std::to_string(load.page), type_, configuredCityId()}, nullptr,
        [load](MoraviViewController& self, bool success, const ServiceAnswer& answer) {
            self.productsAnswered(load, success, answer);
        });
}

void MoraviViewController::productsAnswered(const ProductPaging::Load& load, bool success, const ServiceAnswer& answer)
{
    // Answers for a replaced load are dropped, for example a page asked for before a category
    // change.
    if (!paging_.isCurrent(load))
        return;
    if (!success) {
        paging_.failed(load);
        endRefreshing();
        return;
    }
    // The rows of this load join the list, then the table shows them and the spinners stop.
    paging_.append(load, Records::contentList(answer.value()));
    NSLog("%s [Line %d] %@", "-[MoraviViewController getProductList]", __LINE__, answer.value());
    tableView()->reloadData();
    endRefreshing();
}

void MoraviViewController::endRefreshing()
{
    // Both are stopped, since either a pull-down or a load-more may have started the load.
    if (auto header = tableView()->refreshHeader())
        header->endRefreshing();
    if (auto footer = tableView()->refreshFooter())
        footer->endRefreshing();
}

// ---- Actions ----

void MoraviViewController::changeProductType(UIButton& button)
{
    // Buttons are tagged from 0 and types count from 1: tag 2 gives type 3 and sets phoneCredit_.
    // Tapping the chosen category again does nothing.
    if (type_ == button.tag() + 1)
        return;
    ProductTypeStrip::choose(*productTypeView(), button);
    phoneCredit_ = button.tag() == 2;
    type_ = button.tag() + 1;
    // The list restarts and only the products are asked for again.
    paging_.restart();
    showEmptiedList();
    getProductList();
}

void MoraviViewController::changeCity()
{
    // The screen is made by class name and gets the city list only when it accepts one; it is
    // pushed either way.
    auto choice = ControllerRegistry::shared().make("CityViewController");
    if (auto opening = std::dynamic_pointer_cast<CityChoiceOpening>(choice))
        opening->setCityArray(cityList_);
    ScreenPushing::pushHidingTabBar(*this, choice);
}

void MoraviViewController::jumoToMapVC()
{
    ScreenPushing::pushScreenNamed(*this, "MapViewController");
}

void MoraviViewController::openProductPage(const Json& product)
{
    auto page = ControllerRegistry::shared().make("ProductInfoViewController");
    auto opening = std::dynamic_pointer_cast<ProductPageOpening>(page);
    if (!opening)
        return;
    // The product page gets the phone-credit flag of the category chosen at the tap.
    opening->setCheck(phoneCredit_);
    opening->setInfoDic(product);
    ScreenPushing::pushHidingTabBar(*this, page);
}

void MoraviViewController::openProductPoster(const Json& poster)
{
    const Json& product = Records::field(poster, "product");
    auto page = ControllerRegistry::shared().make("ProductInfoViewController");
    auto opening = std::dynamic_pointer_cast<ProductPageOpening>(page);
    // A poster without its product has nothing to open.
    if (!opening || !product.is_object())
        return;
    // Along with the poster's product, the page gets the poster's id and the banner flag "1".
    opening->setBannerId(Records::textOrEmpty(poster, "id"));
    opening->setBanner("1");
    opening->setInfoDic(product);
    ScreenPushing::pushHidingTabBar(*this, page);
}

void MoraviViewController::BannerClick(const Json& poster)
{
    // A product poster carries "type" as JSON null; a missing "type" opens nothing.
    if (poster.is_object() && poster.contains("type") && poster["type"].is_null()) {
        openProductPoster(poster);
    } else if (Records::integer(poster, "type") == 1) {
        auto page = NoteViewController::create();
        page->setInfoDic(poster);
        ScreenPushing::pushHidingTabBar(*this, page);
    }
}

// ---- Table ----

long MoraviViewController::numberOfSectionsInTableView(UITableView*)
{
    return 3;
}

long MoraviViewController::numberOfRowsInSection(UITableView*, long section)
{
    // The product section has one row per listed product; the banner and category sections have
    // one row each.
    return section == kProductSection ? long(productList().size()) : 1;
}

std::shared_ptr<UITableViewCell> MoraviViewController::cellForRowAtIndexPath(
    UITableView* table, const NSIndexPath& indexPath)
{
    // Without a table no cell can be dequeued, so none is returned.
    if (!table)
        return nullptr;
    if (indexPath.section == kBannerSection)
        return holderCell(*table, "bannerView", bannerView());
    if (indexPath.section == kCategorySection)
        return holderCell(*table, "productType", productTypeView());

    auto cell = std::dynamic_pointer_cast<DefaultCell>(table->dequeueReusableCellWithIdentifier("product"));
    if (!cell)
        cell = DefaultCell::create(UITableViewCellStyle::Default, "product");
    // The row number indexes productList directly, as the product section is the only one with
    // many rows.
    ProductRow::configure(*cell, Records::element(productList(), std::size_t(indexPath.row)));
    return cell;
}

CGFloat MoraviViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.section == kBannerSection)
        return bannerView()->frame().size.height;
    if (indexPath.section == kCategorySection)
        return productTypeView()->frame().size.height;
    return ProductRow::height;
}

void MoraviViewController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    if (table)
        table->deselectRowAtIndexPath(indexPath, true);
    // A row of a list emptied meanwhile opens nothing.
    if (indexPath.section == kProductSection && indexPath.row >= 0 && std::size_t(indexPath.row) < productList().size())
        openProductPage(productList()[std::size_t(indexPath.row)]);
}
