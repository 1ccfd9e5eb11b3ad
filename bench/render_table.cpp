// Laying out and drawing a 375x667 screen at scale 2 holding a table of products: a
// UITableView of DefaultCell rows, each with an image and labels of attributed text,
// in a UIWindow; one layout pass and one renderView per iteration.
//
// The anchor draws the same pixels with Cairo and Pango alone: one surface cleared per
// frame, one reused PangoLayout, the decoded images painted through a scaling pattern.
// Before it runs, it checks that its frame equals the window's, pixel for pixel.
#include "bench/RawPango.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NSBundle.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"
#include "src/ui/DefaultCell.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The same identifier is given to dequeue and to create, so cells scrolled off can come back
// through dequeue.
const char* const cellIdentifier = "ProductCell";
// The table shows 667 − 64 = 603 points. Rows 0 to 6 start inside it (6 × 100 = 600 < 603), and
// row 6 shows only its top 3 points; the anchor's row loop relies on this.
constexpr CGFloat rowHeight = 100;
constexpr CGFloat tableTop = 64;
constexpr int rowCount = 50;

std::string productName(long row)
{
    // Offsets are in characters. "竹纤维毛巾" takes 0–4 and the space takes 5, so {0, 5} is the Chinese
    // name and {6, 6} is "Bamboo".
    return "竹纤维毛巾 Bamboo towel No. " + std::to_string(row);
}
std::string productPrice(long row)
{
    // 29 + row % 10 is always two digits (29 to 38). So {4, 3} covers "¥" and the price exactly:
    // characters 0–2 are 市场价, 3 is a space and 4 is ¥.
    return "市场价 ¥" + std::to_string(29 + row % 10) + " · 剩余 20 份";
}
const char* const productAddress = "地址：新城区中山东路12号 Zhongshan Road";
const char* productImageName(long row)
{
    // Odd rows get moravi and even rows get ostrel; the anchor's drawRow picks its surfaces the
    // same way.
    return row % 2 ? "moravi" : "ostrel";
}

class ProductList : public UITableViewDataSource, public UITableViewDelegate {
public:
    long numberOfRowsInSection(UITableView*, long) override { return rowCount; }
    CGFloat heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return rowHeight; }

    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override
    {
        // The cast yields null when nothing is dequeued or when the dequeued cell is not a
        // DefaultCell; both cases fall through to create.
        auto cell =
            std::dynamic_pointer_cast<DefaultCell>(tableView->dequeueReusableCellWithIdentifier(cellIdentifier));
        if (!cell)
            cell = DefaultCell::create(UITableViewCellStyle::Default, cellIdentifier);
        // The panel is 95 points tall in a 100-point row, which leaves 5 points of cell below it.
        cell->ViewBack()->setFrame(CGRectMake(0, 0, 375, rowHeight - 5));

        auto image = cell->firstImageView();
        image->setFrame(CGRectMake(10, 10, 75, 75));
        image->setImage(UIImage::imageNamed(productImageName(indexPath.row)));

        // The string starts with no attributes. Bold covers the Chinese name and red covers
        // "Bamboo"; everything else keeps the label's defaults.
        NSMutableAttributedString title(productName(indexPath.row), {});
        title.addAttribute(NSFontAttributeName, UIFont::boldSystemFontOfSize(15), NSRange{0, 5});
        title.addAttribute(NSForegroundColorAttributeName, UIColor::rgb255(230, 60, 40), NSRange{6, 6});
        auto nameLabel = cell->firstLabel();
        nameLabel->setFrame(CGRectMake(95, 10, 270, 40));
        // The name may wrap to two lines within its 40-point box; the other labels keep their own
        // line settings.
        nameLabel->setNumberOfLines(2);
        nameLabel->setAttributedText(title);

        NSMutableAttributedString price(productPrice(indexPath.row), {});
        price.addAttribute(NSForegroundColorAttributeName, UIColor::redColor(), NSRange{4, 3});
        auto priceLabel = cell->secondLabel();
        priceLabel->setFrame(CGRectMake(95, 55, 270, 18));
        priceLabel->setAttributedText(price);

        auto addressLabel = cell->thirdLabel();
        addressLabel->setFrame(CGRectMake(95, 75, 270, 16));
        addressLabel->setFont(UIFont::systemFontOfSize(12));
        addressLabel->setTextColor(UIColor::white(0.5));
        addressLabel->setText(productAddress);
        return cell;
    }
};

// The window with its table, as a list screen shows it.
struct ProductTableScreen {
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    std::shared_ptr<ProductList> list = std::make_shared<ProductList>();
    // The table sits under the top 64 points and fills the rest of the 667-point window.
    std::shared_ptr<UITableView> table = UITableView::create(CGRectMake(0, tableTop, 375, 667 - tableTop));

    ProductTableScreen()
    {
        DeviceProfile::setCurrent(DeviceProfile::iphone6());
        table->setDataSource(list);
        table->setDelegate(list);
        window->addSubview(table);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<UIImage> drawFrame()
    {
        // Without reloadData the cells would keep their configured contents, and the label setup
        // would not be part of each timed frame.
        table->reloadData();  // cells configured anew, as after a list answer
        window->setNeedsLayout();
        // Marking the window first makes layoutIfNeeded do a full pass every frame. renderView at
        // scale 2 then yields 750 × 1334 pixels.
        window->layoutIfNeeded();
        return renderView(*window, 2);
    }
};

// ---- The same screen with Cairo and Pango alone ----

void setSource(cairo_t* cr, double r, double g, double b)
{
    // Every colour this anchor sets is opaque.
    cairo_set_source_rgba(cr, r, g, b, 1);
}

void fill(cairo_t* cr, double x, double y, double width, double height)
{
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

// Pango attributes index bytes of UTF-8, while the callers give character offsets, so both ends
// are converted. For the name, from 6 skips five 3-byte characters and a space, giving byte 16,
// and count 6 ends at byte 22.
PangoAttribute* spanning(PangoAttribute* attribute, const std::string& text, long from, long count)
{
    const char* start = g_utf8_offset_to_pointer(text.c_str(), from);
    attribute->start_index = guint(start - text.c_str());
    attribute->end_index = guint(g_utf8_offset_to_pointer(start, count) - text.c_str());
    return attribute;
}

// Colour attributes give alpha too (an opaque one), as colours with alpha need.
void addColour(PangoAttrList* list, const std::string& text, long from, long count, int r, int g, int b)
{
    // Multiplying by 257 maps 0–255 onto 0–65535 exactly: 255 × 257 = 65535 and 230 × 257 = 59110.
    pango_attr_list_insert(list,
        spanning(pango_attr_foreground_new(guint16(r * 257), guint16(g * 257), guint16(b * 257)), text, from, count));
    pango_attr_list_insert(list, spanning(pango_attr_foreground_alpha_new(65535), text, from, count));
}

class RawTableScreen {
public:
    RawTableScreen()
    {
        layout_ = newRawPangoLayout();
        // Every label is 270 points wide, so one wrap width serves all the text in a row.
        pango_layout_set_width(layout_, 270 * PANGO_SCALE);

        regular15_ = pango_font_description_from_string("WenQuanYi Micro Hei 15px");
        bold15_ = pango_font_description_from_string("WenQuanYi Micro Hei Bold 15px");
        regular12_ = pango_font_description_from_string("WenQuanYi Micro Hei 12px");
        regular17_ = pango_font_description_from_string("WenQuanYi Micro Hei 17px");  // a label's default
        const std::string folder = NSBundle::mainBundle().resourcePath();
        // The @2x files are loaded because the frame is drawn at scale 2.
        moravi_ = cairo_image_surface_create_from_png((folder + "/moravi@2x.png").c_str());
        ostrel_ = cairo_image_surface_create_from_png((folder + "/ostrel@2x.png").c_str());
        // 750 × 1334 is the 375 × 667 screen at scale 2, the size the window's frame is compared
        // at.
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
    }
    ~RawTableScreen()
    {
        g_object_unref(layout_);
        pango_font_description_free(regular15_);
        pango_font_description_free(bold15_);
        pango_font_description_free(regular12_);
        pango_font_description_free(regular17_);
        cairo_surface_destroy(moravi_);
        cairo_surface_destroy(ostrel_);
        cairo_surface_destroy(surface_);
    }
    RawTableScreen(const RawTableScreen&) = delete;
    RawTableScreen& operator=(const RawTableScreen&) = delete;

    cairo_surface_t* drawFrame()
    {
        cairo_t* cr = cairo_create(surface_);
        // CLEAR makes every pixel transparent, and OVER is restored for drawing. Everything
        // outside the table's frame, such as the top 64 points, stays transparent.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // From here on, every coordinate is in points, as in the window.
        cairo_scale(cr, 2, 2);
        cairo_rectangle(cr, 0, tableTop, 375, 667 - tableTop);
        // The clip cuts row 6 at y = 667, so only its top 3 points land in the frame.
        cairo_clip(cr);
        setSource(cr, 1, 1, 1);
        fill(cr, 0, tableTop, 375, 667 - tableTop);
        // This stops at the first row whose top is past the visible 603 points, so rows 0 to 6 are
        // drawn, not all rowCount.
        for (long row = 0; row * rowHeight < 667 - tableTop; ++row) {
            // save, translate and restore give drawRow cell-local coordinates and undo them before
            // the next row.
            cairo_save(cr);
            cairo_translate(cr, 0, tableTop + row * rowHeight);
            drawRow(cr, row);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        // Flushing makes the pixel data current before a caller reads it through
        // cairo_image_surface_get_data.
        cairo_surface_flush(surface_);
        // The same surface is returned every frame; it stays owned here and is overwritten by the
        // next drawFrame.
        return surface_;
    }

private:
    void drawRow(cairo_t* cr, long row)
    {
        setSource(cr, 1, 1, 1);
        // Two fills of the same white match the cell's background and its panel view.
        fill(cr, 0, 0, 375, rowHeight);      // the cell
        fill(cr, 0, 0, 375, rowHeight - 5);  // its panel
        drawImage(cr, row % 2 ? moravi_ : ostrel_, 10, 10, 75, 75);

        const std::string name = productName(row);
        PangoAttrList* attributes = pango_attr_list_new();
        // The name's base font is regular 15 points; the first five characters are replaced by the
        // bold face.
        pango_attr_list_insert(attributes, spanning(pango_attr_font_desc_new(bold15_), name, 0, 5));
        addColour(attributes, name, 6, 6, 230, 60, 40);
        // The base colour is grey 51/255, and its box starts at y = 10 with a height of 40.
        drawText(cr, name, regular15_, attributes, 51 / 255.0, 95, 10, 40);

        const std::string price = productPrice(row);
        attributes = pango_attr_list_new();
        addColour(attributes, price, 4, 3, 255, 0, 0);
        // The price label had no font set, so it is drawn in the 17-point default at grey 85/255.
        drawText(cr, price, regular17_, attributes, 85 / 255.0, 95, 55, 18);

        drawText(cr, productAddress, regular12_, nullptr, 0.5, 95, 75, 16);

        setSource(cr, 200 / 255.0, 199 / 255.0, 204 / 255.0);
        // A half-point line sits on the row's last half point, from x = 15 to the right edge.
        fill(cr, 15, rowHeight - 0.5, 360, 0.5);  // the separator
    }

    // The pattern matrix maps user space to image space as (p − origin) × image/box. For a
    // 150-pixel image in the 75-point box at (10, 10), the point (10, 10) maps to pixel 0 and (85,
    // 85) maps to pixel 150.
    static void drawImage(cairo_t* cr, cairo_surface_t* image, double x, double y, double width, double height)
    {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, width, height);
        cairo_clip(cr);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(
            &matrix, cairo_image_surface_get_width(image) / width, cairo_image_surface_get_height(image) / height);
        cairo_matrix_translate(&matrix, -x, -y);
        cairo_pattern_set_matrix(pattern, &matrix);
        // PAD repeats the edge pixels, so the filter at the box's border blends with the image
        // rather than with transparency.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        cairo_set_source(cr, pattern);
        // The context holds its own reference to the source, so the pattern can be released before
        // painting.
        cairo_pattern_destroy(pattern);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // One line of text in a label's box, centred vertically; takes `attributes`.
    void drawText(cairo_t* cr, const std::string& text, PangoFontDescription* font, PangoAttrList* attributes,
        double grey, double x, double y, double height)
    {
        pango_layout_set_text(layout_, text.c_str(), int(text.size()));
        pango_layout_set_font_description(layout_, font);
        // The layout keeps its own reference to the list, which is why this method can release it.
        // Passing nullptr clears the previous text's attributes, so no colour carries over to the
        // next label.
        pango_layout_set_attributes(layout_, attributes);
        if (attributes)
            pango_attr_list_unref(attributes);
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        setSource(cr, grey, grey, grey);
        // The text is centred by half the spare height. For a box of 18 with a logical height of
        // 20, the text starts 1 point above y.
        cairo_move_to(cr, x, y + (height - double(logical.height) / PANGO_SCALE) / 2);
        pango_cairo_show_layout(cr, layout_);
        // This drops the current point that move_to left, so the next rectangle and fill start a
        // fresh path.
        cairo_new_path(cr);
    }

    PangoLayout* layout_;
    PangoFontDescription* regular15_;
    PangoFontDescription* bold15_;
    PangoFontDescription* regular12_;
    PangoFontDescription* regular17_;
    cairo_surface_t* moravi_;
    cairo_surface_t* ostrel_;
    cairo_surface_t* surface_;
};

// The pixels where the two frames differ by more than two steps in a channel; all when
// the sizes differ. (An image is stretched with weights of 1/128 from where its pixels
// fall: the window stretches a row's image once, where the anchor stretches it at each
// row's place, and the weights may round the other way.)
long differingPixels(cairo_surface_t* a, cairo_surface_t* b)
{
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    // On a size mismatch the count is a's pixel count, so the check fails.
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return long(width) * height;
    long differing = 0;
    for (int y = 0; y < height; ++y) {
        // Rows are reached through each surface's stride, because rows may carry padding beyond 4
        // × width bytes.
        const unsigned char* rowA = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rowB = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int byte = 0; byte < 4 * width; byte += 4) {
            bool far = false;
            for (int channel = 0; channel < 4; ++channel)
                far = far || std::abs(rowA[byte + channel] - rowB[byte + channel]) > 2;
            // A pixel counts once however many of its four channels are off.
            differing += far;
        }
    }
    return differing;
}

void RenderProductTableScreen(benchmark::State& state)
{
    ProductTableScreen screen;
    std::size_t pixels = 0;
    for (auto _ : state) {
        auto image = screen.drawFrame();
        // A null image ends the run with an error, so no time is reported for frames that were not
        // drawn.
        if (!image) {
            state.SkipWithError("nothing drawn");
            break;
        }
        // The count is taken from the last frame, 750 × 1334 at scale 2.
        pixels = static_cast<std::size_t>(image->pixelWidth() * image->pixelHeight());
        benchmark::DoNotOptimize(image);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(RenderProductTableScreen)->Unit(benchmark::kMillisecond);

void RenderProductTableScreen_Anchor(benchmark::State& state)
{
    RawTableScreen raw;
    {
        ProductTableScreen screen;
        const auto image = screen.drawFrame();
        if (const long differing = differingPixels(image->surface(), raw.drawFrame())) {
            const std::string message = std::to_string(differing) + " pixels differ from the window's";
            state.SkipWithError(message.c_str());
            return;
        }
    }
    for (auto _ : state) {
        cairo_surface_t* frame = raw.drawFrame();
        benchmark::DoNotOptimize(frame);
    }
    // The count is fixed at 750 × 1334 = 1000500, the surface made in the constructor.
    state.counters["pixels"] = 750.0 * 1334;
}
BENCHMARK(RenderProductTableScreen_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
