// The home list scrolled by one screen, per frame: the home screen (MoraviViewController
// in a navigation controller on a 375x667 window) with the demo data's first page of six
// products, their list images already in the image cache; each frame moves the list on
// and lays out and draws the whole window at scale 2.
//
// The anchor draws the same frames with Cairo and Pango alone: the title bar, the banner's
// first poster, the category strip and the rows on screen (images decoded once and
// blitted, the same texts through one reused PangoLayout) into one reused surface.
// MORAVI_BENCH_FRAMES=FOLDER writes both sides' first and last frames there as PNG.
#include "bench/AppStage.h"
#include "demo/DemoServer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"
#include "src/catalogue/home/MoraviViewController.h"
#include "src/catalogue/home/ProductRow.h"
#include "src/catalogue/product/ProductGiftRules.h"
#include "src/core/Records.h"
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"
#include "src/ui/FloatingButton.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int framesPerScreen = 30;
// Frames are drawn at 2 pixels per point, so 750x1334 pixels for the 375x667 screen.
constexpr double scale = 2;
constexpr CGFloat screenWidth = 375;
constexpr CGFloat screenHeight = 667;

// The home screen loaded from the demo back-end in this process; afterwards nothing
// goes over the network.
class HomeScreen {
public:
    // The server address is set before the screen is created, so whatever the screen requests goes
    // to this in-process server.
    HomeScreen()
    {
        server_.start();
        ServerSetting::setServerAddress(server_.address());
        screen_ = MoraviViewController::create();
        stage_.show(screen_);
        RunLoop::main().runUntilIdle();  // the list and the images of the rows shown
        closePromotion();
        // Layout first, so the table's bounds and content size hold laid-out values when the
        // offsets are derived from them.
        stage_.window().layoutIfNeeded();
        offsets_ = scrollOffsets();
        // The rows further down load their images once shown.
        drawFrame(offsets_.back());
        // Lets those downloads finish, so the timed frames find every row's image cached; the
        // benchmark checks this afterwards with awaitsImages.
        RunLoop::main().runUntilIdle();
    }

    std::size_t productCount() const { return products().size(); }
    // Images asked for and not there yet: a frame then showed a placeholder.
    static bool awaitsImages()
    {
        return RemoteImageLoader::shared().runningDownloads() + RemoteImageLoader::shared().queuedDownloads() > 0;
    }
    const std::vector<CGFloat>& offsets() const { return offsets_; }

    std::shared_ptr<UIImage> drawFrame(CGFloat offset)
    {
        // The offset is set directly, so each frame's position comes only from the offsets list.
        screen_->tableView()->setContentOffset(CGPointMake(0, offset));
        return stage_.drawFrame(scale);
    }

    const Json& products() const { return screen_->productList(); }

private:
    // The floating promotion lies over the list once its picture has loaded; a person
    // closes it before scrolling.
    void closePromotion()
    {
        // The promotion is looked for among the window's own subviews. Removal happens in a second
        // loop, after the walk over those subviews is done.
        std::vector<std::shared_ptr<UIView>> floating;
        for (const auto& view : stage_.window().subviews())
            if (dynamic_cast<FloatingButton*>(view.get()))
                floating.push_back(view);
        for (const auto& view : floating)
            view->removeFromSuperview();
    }

    // From the top down by one screen (the list's height), or to the end of the list when
    // that comes first.
    std::vector<CGFloat> scrollOffsets() const
    {
        const UITableView& table = *screen_->tableView();
        // This local screenHeight is the table's own height and hides the 667-point constant. For
        // example, a height of 600 with content 1500 gives end 900 and distance 600; content 1000
        // gives end 400 and distance 400.
        const CGFloat screenHeight = table.bounds().size.height;
        const CGFloat end = std::max<CGFloat>(0, table.contentSize().height - screenHeight);
        const CGFloat distance = std::min(screenHeight, end);
        std::vector<CGFloat> offsets;
        for (int frame = 0; frame < framesPerScreen; ++frame)
            offsets.push_back(distance * frame / (framesPerScreen - 1));
        return offsets;
    }

    // The stage goes before the server: its leaving stops the requests under way.
    demo::DemoServer server_{demo::ServerOptions{}};
    AppStage stage_;
    std::shared_ptr<MoraviViewController> screen_;
    std::vector<CGFloat> offsets_;
};

// The whole application side is set up outside the timed loop. Each iteration lays out and draws
// one frame at the next offset.
void BM_HomeListScroll(benchmark::State& state)
{
    HomeScreen home;
    if (home.productCount() != 6) {
        state.SkipWithError("the home list did not load its six products");
        return;
    }
    if (const char* folder = std::getenv("MORAVI_BENCH_FRAMES")) {
        home.drawFrame(home.offsets().front())->writePNGToFile(std::string(folder) + "/home-first.png");
        home.drawFrame(home.offsets().back())->writePNGToFile(std::string(folder) + "/home-last.png");
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        // The modulo wraps the frames, so iteration 31 draws offsets[0] again and the scroll
        // starts over at the top.
        auto image = home.drawFrame(home.offsets()[frame++ % home.offsets().size()]);
        benchmark::DoNotOptimize(image);
    }
    // Checked after the loop: a download still pending means some timed frame showed a
    // placeholder, so the run is reported as an error.
    if (HomeScreen::awaitsImages())
        state.SkipWithError("a row's image was not in the cache");
    // The last offset, which is shorter than a screen when the list ends first.
    state.counters["scrolled_points"] = home.offsets().back();
}
BENCHMARK(BM_HomeListScroll)->Unit(benchmark::kMillisecond);

// ---- The same frames with Cairo and Pango alone ----

struct Colour {
    double red, green, blue;
};
// Channels run from 0 to 1 as Cairo takes them; the greys are byte values over 255, so 246/255 is
// about 0.965.
constexpr Colour white{1, 1, 1};
constexpr Colour listGrey{246.0 / 255, 246.0 / 255, 246.0 / 255};
constexpr Colour rowGrey{249.0 / 255, 249.0 / 255, 249.0 / 255};
constexpr Colour nameGrey{34.0 / 255, 34.0 / 255, 34.0 / 255};
constexpr Colour lightGrey{178.0 / 255, 178.0 / 255, 178.0 / 255};
constexpr Colour separatorGrey{238.0 / 255, 238.0 / 255, 238.0 / 255};
constexpr Colour titleLineGrey{216.0 / 255, 216.0 / 255, 216.0 / 255};
constexpr Colour categoryGrey{145.0 / 255, 145.0 / 255, 145.0 / 255};
constexpr Colour red{1, 0, 0};
constexpr Colour priceRed{218.0 / 255, 18.0 / 255, 2.0 / 255};
constexpr Colour dotRed{254.0 / 255, 48.0 / 255, 69.0 / 255};

// Where the screen's layout puts things, in points.
constexpr CGFloat listTop = 65;
// The list stacks downward from listTop: the banner covers 65..215, the strip 215..328, and row n
// starts at 328 + 124n.
constexpr CGFloat bannerHeight = 150;
constexpr CGFloat stripHeight = 113;
constexpr CGFloat rowHeight = 124;

// What a row shows, read from its record once.
struct Row {
    std::string name;
    std::string vendor;
    std::string marketPrice;                   // "￥29"
    std::string priceLine;                     // "￥0 ￥29    剩余20份"
    std::size_t stockStart = 0, stockEnd = 0;  // byte range of the stock number in priceLine
    std::string address;
    bool ended = false;
    std::string imagePath;
};

// Each product record becomes one Row, so drawing a frame never reads the JSON.
std::vector<Row> rowsOf(const Json& products)
{
    std::vector<Row> rows;
    for (const Json& product : products) {
        Row row;
        row.name = Records::textOrEmpty(Records::field(product, "brand"), "name") + "-" +
            Records::textOrEmpty(product, "name");
        row.vendor = Records::textOrEmpty(product, "vendor");
        row.marketPrice = "￥" + Records::textOrEmpty(product, "marketPrice");
        const std::string stock = Records::textOrEmpty(product, "surplusNumber");
        row.priceLine = "￥0 " + row.marketPrice + "    剩余";
        // The range is in UTF-8 bytes, as Pango attribute indices are. For "￥0 ￥29    剩余20份",
        // stockStart is 20 and stockEnd is 22, because "￥" and each Chinese character take 3
        // bytes.
        row.stockStart = row.priceLine.size();
        row.priceLine += stock;
        row.stockEnd = row.priceLine.size();
        row.priceLine += "份";
        row.address = ProductGift::fetchAddress(product);
        row.ended = ProductRow::hasEnded(product);
        row.imagePath = ProductRow::listImagePath(product).value_or("");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Sets the byte range [start, end) and returns the attribute for insertion; the list it is
// inserted into takes ownership.
PangoAttribute* spanning(PangoAttribute* attribute, std::size_t start, std::size_t end)
{
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    return attribute;
}

PangoAttribute* colourAttribute(Colour colour, std::size_t start, std::size_t end)
{
    // Maps 0..1 to Pango's 16-bit range with rounding, which amounts to multiplying the byte value
    // by 257: 218/255 becomes 56026.
    auto channel = [](double value) { return static_cast<guint16>(value * 65535 + 0.5); };
    return spanning(
        pango_attr_foreground_new(channel(colour.red), channel(colour.green), channel(colour.blue)), start, end);
}

class BareHomeScreen {
public:
    // One surface, one Cairo context and one layout serve every frame. cairo_scale by 2 lets all
    // drawing below be given in points.
    explicit BareHomeScreen(std::vector<Row> rows)
        : rows_(std::move(rows)),
          surface_(
              cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(screenWidth * scale), int(screenHeight * scale))),
          cr_(cairo_create(surface_)),
          context_(pango_font_map_create_context(pango_cairo_font_map_get_default())),
          layout_(nullptr)
    {
        cairo_scale(cr_, scale, scale);
        // Fonts as the platform sets them up: points as user-space units, no hinting.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context_, 72);
        pango_context_set_round_glyph_positions(context_, FALSE);
        pango_context_set_language(context_, pango_language_from_string("zh-cn"));
        layout_ = pango_layout_new(context_);
        // The keys are 12.0 and 18.0. setText looks them up with at(), so any other size throws
        // std::out_of_range.
        for (double size : {12.0, 18.0})
            fonts_[size] = pango_font_description_from_string(
                ("WenQuanYi Micro Hei " + std::to_string(static_cast<int>(size)) + "px").c_str());

        // Bundle pictures are read at @2x; the poster and the row images come from the demo
        // back-end's served folder, and the row images are keyed by their image path.
        const std::string bundle = NSBundle::mainBundle().resourcePath() + "/";
        const std::string served = demo::defaultDataDir() + "/www";
        for (const char* name : {"titleBg", "cityChoose", "location", "productType_1", "productType_2", "productType_3",
                 "productSelect_1", "profuctType_normal", "locationIcon", "alreadyEndicon"})
            pictures_[name] = cairo_image_surface_create_from_png((bundle + name + "@2x.png").c_str());
        pictures_["poster"] = cairo_image_surface_create_from_png((served + "/images/posters/banner-1.png").c_str());
        for (const Row& row : rows_)
            pictures_[row.imagePath] = cairo_image_surface_create_from_png((served + row.imagePath).c_str());
    }
    // The layout is released before its context, and the Cairo context before the surface it draws
    // on.
    ~BareHomeScreen()
    {
        for (auto& [name, picture] : pictures_)
            cairo_surface_destroy(picture);
        for (auto& [size, font] : fonts_)
            pango_font_description_free(font);
        g_object_unref(layout_);
        g_object_unref(context_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    BareHomeScreen(const BareHomeScreen&) = delete;
    BareHomeScreen& operator=(const BareHomeScreen&) = delete;

    // Every picture decoded.
    bool ready() const
    {
        // Cairo returns a surface in an error state, not null, when a PNG cannot be read, so only
        // the status shows a failed load.
        return std::all_of(pictures_.begin(), pictures_.end(),
            [](const auto& entry) { return cairo_surface_status(entry.second) == CAIRO_STATUS_SUCCESS; });
    }

    // The background is filled first. The list is then clipped below listTop, so scrolled content
    // never paints over the title bar. The title bar is drawn last, after the clip is restored.
    // The flush completes the pixel data before the surface is read, for example by
    // cairo_surface_write_to_png.
    cairo_surface_t* drawFrame(CGFloat offset)
    {
        fill(white, 0, 0, screenWidth, screenHeight);
        cairo_save(cr_);
        cairo_rectangle(cr_, 0, listTop, screenWidth, screenHeight - listTop);
        cairo_clip(cr_);
        fill(listGrey, 0, listTop, screenWidth, screenHeight - listTop);
        // At offset 0 the banner starts at 65. At offset 300 it starts at -235 and ends at -85, so
        // it is skipped.
        const CGFloat top = listTop - offset;
        if (onScreen(top, bannerHeight))
            drawBanner(top);
        if (onScreen(top + bannerHeight, stripHeight))
            drawStrip(top + bannerHeight);
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            const CGFloat rowTop = top + bannerHeight + stripHeight + rowHeight * CGFloat(index);
            if (onScreen(rowTop, rowHeight))
                drawRow(rows_[index], rowTop);
        }
        cairo_restore(cr_);
        drawTitleBar();
        cairo_surface_flush(surface_);
        return surface_;
    }

private:
    // True when the item overlaps the visible list area, 65..667; an item ending exactly at 65
    // counts as off screen.
    static bool onScreen(CGFloat top, CGFloat height) { return top < screenHeight && top + height > listTop; }

    void fill(Colour colour, double x, double y, double width, double height)
    {
        cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
        cairo_rectangle(cr_, x, y, width, height);
        cairo_fill(cr_);
    }

    // The picture scaled into the rectangle.
    void blit(const std::string& name, double x, double y, double width, double height)
    {
        // at() throws for a name that was not loaded in the constructor.
        cairo_surface_t* picture = pictures_.at(name);
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        // Scales the picture's own pixel size to fill the box; a 750x300 picture drawn into
        // 375x150 gets a factor of 0.5 each way.
        cairo_scale(
            cr_, width / cairo_image_surface_get_width(picture), height / cairo_image_surface_get_height(picture));
        cairo_set_source_surface(cr_, picture, 0, 0);
        cairo_rectangle(cr_, 0, 0, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
        cairo_fill(cr_);
        cairo_restore(cr_);
    }

    // A null list clears the previous text's attributes on the reused layout. The layout takes its
    // own reference to the list, so the caller may release the list afterwards.
    void setText(const std::string& text, double size, PangoAttrList* attributes = nullptr)
    {
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
        pango_layout_set_font_description(layout_, fonts_.at(size));
        pango_layout_set_attributes(layout_, attributes);
    }

    CGSize textSize() const
    {
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        // Pango units are divided by PANGO_SCALE to give points.
        return CGSizeMake(double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE);
    }

    // The text of the layout with its top left corner at (x, y).
    void show(Colour colour, double x, double y)
    {
        cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, layout_);
    }

    // One line centred in the box vertically, and across it by `across` (0 left, 0.5 centre, 1 right).
    void showInBox(const std::string& text, double size, Colour colour, CGRect box, double across)
    {
        // For example, a 48-point-wide text in a box 61 points wide with across 0.5 starts 6.5
        // points in from the box's left.
        setText(text, size);
        const CGSize measured = textSize();
        show(colour, box.origin.x + (box.size.width - measured.width) * across,
            box.origin.y + (box.size.height - measured.height) / 2);
    }

    void drawBanner(CGFloat top)
    {
        blit("poster", 0, top, screenWidth, bannerHeight);
        constexpr int pages = 4;
        constexpr double dot = 7, spacing = 9;
        // Four 7-point dots with 9-point gaps span 55 points, so the first dot starts at (375 -
        // 55) / 2 = 160.
        const double left = (screenWidth - (pages * dot + (pages - 1) * spacing)) / 2;
        for (int page = 0; page < pages; ++page) {
            const Colour colour = page == 0 ? dotRed : white;
            cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
            // Dot centres lie 16 points apart, 10 points above the banner's bottom edge.
            cairo_arc(cr_, left + page * (dot + spacing) + dot / 2, top + bannerHeight - 15 + 5, dot / 2, 0, 2 * G_PI);
            cairo_fill(cr_);
        }
    }

    void drawStrip(CGFloat top)
    {
        fill(white, 0, top, screenWidth, stripHeight);
        fill(rowGrey, 0, top, screenWidth, stripHeight);
        const char* titles[] = {"日用百货", "休闲美食", "电子通信"};
        // Three cells, each 125 points wide; the 57-point icon starts 34 points into its cell.
        const double width = screenWidth / 3;
        for (int index = 0; index < 3; ++index) {
            const double left = index * width;
            // Only the first category draws the selected background and the red title.
            blit(index == 0 ? "productSelect_1" : "profuctType_normal", left, top, width, stripHeight - 10);
            blit("productType_" + std::to_string(index + 1), left + (width - 57) / 2, top + 10, 57, 57);
            showInBox(titles[index], 12, index == 0 ? red : categoryGrey, CGRectMake(left, top + 67, width, 26), 0.5);
        }
    }

    void drawRow(const Row& row, CGFloat top)
    {
        fill(rowGrey, 0, top, screenWidth, rowHeight);
        // Coordinates below are relative to the row's top edge, in points.
        blit(row.imagePath, 12, top + 9, 111, 106);

        setText(row.name, 18);
        show(nameGrey, 138, top + 15);
        setText(row.vendor, 12);
        show(lightGrey, 138, top + 41.5);

        // "￥" and "0" red (grey once ended), "0" larger; the rest grey but the stock number.
        const Colour free = row.ended ? lightGrey : priceRed;
        // "￥" is 3 bytes, so byte 3 is the "0". It gets size 18, and [0, 4) gets the free colour.
        // The text is grey from 4 to stockStart, red over the stock number, and grey again to the
        // end.
        const std::size_t yuan = std::string("￥").size();
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, spanning(pango_attr_size_new_absolute(18 * PANGO_SCALE), yuan, yuan + 1));
        pango_attr_list_insert(attributes, colourAttribute(free, 0, yuan + 1));
        pango_attr_list_insert(attributes, colourAttribute(lightGrey, yuan + 1, row.stockStart));
        pango_attr_list_insert(attributes, colourAttribute(priceRed, row.stockStart, row.stockEnd));
        pango_attr_list_insert(attributes, colourAttribute(lightGrey, row.stockEnd, row.priceLine.size()));
        setText(row.priceLine, 12, attributes);
        // The layout holds its own reference, so the list can be released before showing.
        pango_attr_list_unref(attributes);
        // Light grey is the base colour; the attributes above override it over their ranges.
        show(lightGrey, 138, top + 66);

        // The market price is only measured here, not shown; its width gives the length of the
        // strike line.
        setText(row.marketPrice, 12);
        fill(lightGrey, 165, top + 78.5, textSize().width, 1);  // the struck market price

        if (row.ended)
            blit("alreadyEndicon", 27.5, top + 22, 80, 80);
        blit("locationIcon", 138, top + 96, 10.4, 13);
        setText(row.address, 12);
        show(lightGrey, 153.4, top + 95.2);
        fill(separatorGrey, 0, top + rowHeight - 0.5, screenWidth, 0.5);
    }

    void drawTitleBar()
    {
        blit("titleBg", 0, 0, screenWidth, 64);
        fill(titleLineGrey, 0, 63.5, screenWidth, 0.5);
        blit("cityChoose", 15, 38.75, 12, 6.5);
        showInBox("呼和浩特", 12, white, CGRectMake(32, 20, 61, 44), 0.5);
        blit("location", 346, 35, 14, 14);
        showInBox("定位", 12, white, CGRectMake(312, 20, 29, 44), 1);
        showInBox("Moravi", 18, white, CGRectMake(40, 20, 295, 44), 0.5);
    }

    std::vector<Row> rows_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoContext* context_;
    PangoLayout* layout_;
    std::map<double, PangoFontDescription*> fonts_;
    std::map<std::string, cairo_surface_t*> pictures_;
};

// The home screen's records and scroll offsets, read once.
struct HomeContent {
    std::vector<Row> rows;
    std::vector<CGFloat> offsets;
};
// A full HomeScreen, with its own stage and server, is built once and destroyed before any bare
// drawing. Later runs of the anchor reuse the same rows and offsets as the application side.
const HomeContent& homeContent()
{
    static const HomeContent content = [] {
        HomeScreen home;
        return HomeContent{rowsOf(home.products()), home.offsets()};
    }();
    return content;
}

void BM_HomeListScroll_Anchor(benchmark::State& state)
{
    const auto& [rows, offsets] = homeContent();
    BareHomeScreen bare(rows);
    // ready() is false when any picture failed to decode, including a row's image.
    if (rows.size() != 6 || !bare.ready()) {
        state.SkipWithError("the rows or their pictures did not load");
        return;
    }
    if (const char* folder = std::getenv("MORAVI_BENCH_FRAMES")) {
        cairo_surface_write_to_png(bare.drawFrame(offsets.front()), (std::string(folder) + "/bare-first.png").c_str());
        cairo_surface_write_to_png(bare.drawFrame(offsets.back()), (std::string(folder) + "/bare-last.png").c_str());
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        // Every frame overwrites and returns the same surface.
        cairo_surface_t* image = bare.drawFrame(offsets[frame++ % offsets.size()]);
        benchmark::DoNotOptimize(image);
    }
    state.counters["scrolled_points"] = offsets.back();
}
BENCHMARK(BM_HomeListScroll_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
