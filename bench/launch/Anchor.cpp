// launch_anchor guide|shell RESOURCES [PNG]: the least a launch does to show its first frame on
// the default phone (750x1334 pixels), in a bare program that links the libraries the
// application links, so that loading them costs it the same. Prints "first frame
// WIDTHxHEIGHT" as the application does; with PNG, writes the frame there too.
//   guide  the first page of the first-launch guide: its image decoded and drawn
//   shell  the shell on the home tab as it first shows, waiting for the home list: the
//          same images decoded and drawn at the same places, the same texts laid out in
//          the same face and sizes, the same fills, with Cairo and Pango alone (the table
//          below follows the application's frame; it must change when that frame does)
// Both draw the status bar over the frame as the host does, so the anchor sets up the same
// text stack even where its frame has no other text.
#include "bench/RawPango.h"
#include "platform/graphics/FontConfiguration.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int frameWidth = 750;
constexpr int frameHeight = 1334;
constexpr double scale = 2;  // pixels a point

struct Colour {
    double red, green, blue, alpha = 1;
};
const Colour white{1, 1, 1};
const Colour grey{0.569, 0.569, 0.569};
const Colour dark{0.353, 0.353, 0.353};
const Colour tabGrey{146 / 255.0, 146 / 255.0, 146 / 255.0};
const Colour red{1, 0, 0};

enum class Kind { Fill, Outline, Image, TintedImage, Text, Spinner };
enum class Align { Left, Centre, Right };

// One thing the frame shows, in points; `what` names the image (the @2x file) or is the
// text.
struct Element {
    Kind kind;
    double x, y, width, height;
    const char* what = "";
    Colour colour = white;
    double radius = 0;  // fills and outlines: the corner radius; texts: the size in points
    bool bold = false;
    Align align = Align::Centre;
};

// The status bar's ink over each first frame, as each screen asks: the guide's pale pictures
// take the default style's black, the shell's title bar the light style's white.
const Colour guideStatusBarInk = {0, 0, 0};
const Colour shellStatusBarInk = white;

// The status bar the host draws over every frame, in `ink`: five signal dots and the
// carrier, the time (fixed in shots) in the middle, a full battery at the right.
std::vector<Element> statusBar(const Colour& ink)
{
    std::vector<Element> bar;
    for (int i = 0; i < 5; ++i)
        bar.push_back({Kind::Fill, 6 + 6.5 * i, 7.25, 5.5, 5.5, "", ink, 2.75});
    bar.push_back({Kind::Text, 41.5, 0, 200, 20, "中国移动", ink, 12, false, Align::Left});
    bar.push_back({Kind::Text, 0, 0, 375, 20, "9:41", ink, 12, true});
    bar.push_back({Kind::Outline, 345.5, 5.5, 21.5, 9, "", ink, 1.5});
    bar.push_back({Kind::Fill, 347, 7, 18.5, 6, "", ink});
    bar.push_back({Kind::Fill, 367.5, 8, 1.5, 4, "", ink});
    return bar;
}

// The shell's first frame, back to front.
const Element shellFrame[] = {
    {Kind::Fill, 0, 0, 375, 667, "", white},
    {Kind::Fill, 0, 65, 375, 553, "", {0.965, 0.965, 0.965}},
    {Kind::Fill, 0, 65, 375, 150, "", white},
    {Kind::Fill, 0, 215, 375, 113, "", {0.976, 0.976, 0.976}},
    {Kind::Image, 0, 215, 125, 103, "productSelect_1"},
    {Kind::Image, 34, 225, 57, 57, "productType_1"},
    {Kind::Text, 0, 282, 125, 26, "日用百货", red, 12},
    {Kind::Image, 125, 215, 125, 103, "profuctType_normal"},
    {Kind::Image, 159, 225, 57, 57, "productType_2"},
    {Kind::Text, 125, 282, 125, 26, "休闲美食", grey, 12},
    {Kind::Image, 250, 215, 125, 103, "profuctType_normal"},
    {Kind::Image, 284, 225, 57, 57, "productType_3"},
    {Kind::Text, 250, 282, 125, 26, "电子通信", grey, 12},
    {Kind::Text, 124.5, 341.8, 126, 16.5, "点击或上拉加载更多", dark, 14, true},
    // Two requests under way, a progress panel each.
    {Kind::Fill, 143.5, 259, 88, 100, "", {0, 0, 0, 0.8}, 10},
    {Kind::Spinner, 169, 279, 37, 37},
    {Kind::Text, 163.5, 320, 48, 19, "加载中", white, 16, true},
    {Kind::Fill, 143.5, 259, 88, 100, "", {0, 0, 0, 0.8}, 10},
    {Kind::Spinner, 169, 279, 37, 37},
    {Kind::Text, 163.5, 320, 48, 19, "加载中", white, 16, true},
    // The title bar.
    {Kind::Fill, 0, 0, 375, 64, "", {0.969, 0.969, 0.969}},
    {Kind::Image, 0, 0, 375, 64, "titleBg"},
    {Kind::Fill, 0, 63.5, 375, 0.5, "", {0.847, 0.847, 0.847}},
    {Kind::Image, 15, 38.75, 12, 6.5, "cityChoose"},
    {Kind::Text, 32, 20, 61, 44, "呼和浩特", white, 12},
    {Kind::Image, 346, 35, 14, 14, "location"},
    {Kind::Text, 312, 20, 29, 44, "定位", white, 12, false, Align::Right},
    {Kind::Text, 40, 20, 295, 44, "Moravi", white, 18},
    // The tab bar, its first tab selected.
    {Kind::Fill, 0, 618, 375, 49, "", {0.973, 0.973, 0.973}},
    {Kind::Fill, 0, 618, 375, 0.5, "", {0.698, 0.698, 0.698}},
    {Kind::Image, 50, 622, 25, 25, "moravi_click"},
    {Kind::Text, 0, 652, 125, 12, "Moravi", red, 10},
    {Kind::TintedImage, 175, 622, 25, 25, "wodquan", tabGrey},
    {Kind::Text, 125, 652, 125, 12, "我的券", tabGrey, 10},
    {Kind::TintedImage, 300, 622, 25, 25, "ostrel", tabGrey},
    {Kind::Text, 250, 652, 125, 12, "Ostrel", tabGrey, 10},
};

class Painter {
public:
    explicit Painter(std::string resources)
        : resources_(std::move(resources)),
          frame_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frameWidth, frameHeight)),
          cr_(cairo_create(frame_))
    {
        cairo_scale(cr_, scale, scale);
    }
    ~Painter()
    {
        for (auto& [name, image] : images_)
            cairo_surface_destroy(image);
        if (text_)
            g_object_unref(text_);
        cairo_destroy(cr_);
        cairo_surface_destroy(frame_);
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // False when an image is missing.
    bool draw(const Element& e)
    {
        switch (e.kind) {
        case Kind::Fill: fill(e); return true;
        case Kind::Outline: outline(e); return true;
        case Kind::Image:
        case Kind::TintedImage: return image(e);
        case Kind::Text: text(e); return true;
        case Kind::Spinner: spinner(e); return true;
        }
        return true;
    }

    // Draws an image file filling the frame.
    bool page(const std::string& file)
    {
        const Element whole{Kind::Image, 0, 0, frameWidth / scale, frameHeight / scale, file.c_str()};
        return image(whole);
    }

    void finish(const char* png)
    {
        cairo_surface_flush(frame_);
        if (png)
            cairo_surface_write_to_png(frame_, png);
        std::printf(
            "first frame %dx%d\n", cairo_image_surface_get_width(frame_), cairo_image_surface_get_height(frame_));
        std::fflush(stdout);
    }

private:
    void setColour(const Colour& c) { cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha); }

    void fill(const Element& e)
    {
        roundedRect(e);
        setColour(e.colour);
        cairo_fill(cr_);
    }

    // A line a point wide along the rectangle.
    void outline(const Element& e)
    {
        roundedRect(e);
        setColour(e.colour);
        cairo_set_line_width(cr_, 1);
        cairo_stroke(cr_);
    }

    void roundedRect(const Element& e)
    {
        const double r = e.radius;
        if (r > 0) {
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, e.x + e.width - r, e.y + r, r, -M_PI / 2, 0);
            cairo_arc(cr_, e.x + e.width - r, e.y + e.height - r, r, 0, M_PI / 2);
            cairo_arc(cr_, e.x + r, e.y + e.height - r, r, M_PI / 2, M_PI);
            cairo_arc(cr_, e.x + r, e.y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr_);
        } else {
            cairo_rectangle(cr_, e.x, e.y, e.width, e.height);
        }
    }

    bool image(const Element& e)
    {
        cairo_surface_t*& decoded = images_[e.what];
        if (!decoded)
            decoded = cairo_image_surface_create_from_png((resources_ + "/" + e.what + "@2x.png").c_str());
        if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "launch_anchor: no image %s in %s\n", e.what, resources_.c_str());
            return false;
        }
        cairo_save(cr_);
        cairo_rectangle(cr_, e.x, e.y, e.width, e.height);
        cairo_clip(cr_);
        cairo_translate(cr_, e.x, e.y);
        cairo_scale(
            cr_, e.width / cairo_image_surface_get_width(decoded), e.height / cairo_image_surface_get_height(decoded));
        if (e.kind == Kind::TintedImage) {
            setColour(e.colour);
            cairo_mask_surface(cr_, decoded, 0, 0);
        } else {
            cairo_set_source_surface(cr_, decoded, 0, 0);
            cairo_paint(cr_);
        }
        cairo_restore(cr_);
        return true;
    }

    // Made on the first text, as the application does: a frame without text loads no fonts.
    // Set up as the application's layouts are (bench/RawPango.h), and reused. fontconfig
    // gets the application's own short configuration, as there, rather than the system's
    // sixty files: both sides set up the same text stack.
    PangoLayout* textLayout()
    {
        if (!text_) {
            platform::gfx::useOwnFontConfiguration();
            text_ = newRawPangoLayout();
        }
        return text_;
    }

    void text(const Element& e)
    {
        PangoLayout* layout = textLayout();
        pango_layout_set_text(layout, e.what, -1);
        const std::string face =
            std::string("WenQuanYi Micro Hei") + (e.bold ? " Bold " : " ") + std::to_string(int(e.radius)) + "px";
        PangoFontDescription* description = pango_font_description_from_string(face.c_str());
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        pango_layout_set_width(layout, int(e.width * PANGO_SCALE));
        pango_layout_set_alignment(layout,
            e.align == Align::Centre      ? PANGO_ALIGN_CENTER
                : e.align == Align::Right ? PANGO_ALIGN_RIGHT
                                          : PANGO_ALIGN_LEFT);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
        cairo_move_to(cr_, e.x, e.y + (e.height - double(height) / PANGO_SCALE) / 2);
        setColour(e.colour);
        pango_cairo_update_layout(cr_, layout);
        pango_cairo_show_layout(cr_, layout);
    }

    // Twelve spokes fading behind the leading one.
    void spinner(const Element& e)
    {
        const double radius = std::min(e.width, e.height) / 2, inner = radius * 0.45;
        const double width = std::max(1.5, radius * 0.16);
        cairo_save(cr_);
        cairo_translate(cr_, e.x + e.width / 2, e.y + e.height / 2);
        cairo_set_line_width(cr_, width);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 12; ++i) {
            const double angle = -M_PI / 2 + 2 * M_PI * i / 12;
            cairo_set_source_rgba(cr_, 1, 1, 1, 0.25 + 0.75 * (12 - i) / 12);
            cairo_move_to(cr_, std::cos(angle) * inner, std::sin(angle) * inner);
            cairo_line_to(cr_, std::cos(angle) * (radius - width / 2), std::sin(angle) * (radius - width / 2));
            cairo_stroke(cr_);
        }
        cairo_restore(cr_);
    }

    std::string resources_;
    cairo_surface_t* frame_;
    cairo_t* cr_;
    PangoLayout* text_ = nullptr;
    std::map<std::string, cairo_surface_t*> images_;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 || argc == 4 ? argv[1] : "";
    if (mode != "guide" && mode != "shell") {
        std::fprintf(stderr, "usage: launch_anchor guide|shell RESOURCES [PNG]\n");
        return 2;
    }
    Painter painter(argv[2]);
    if (mode == "guide") {
        if (!painter.page("userGuide_1-6p"))
            return 1;
    } else {
        for (const Element& element : shellFrame)
            if (!painter.draw(element))
                return 1;
    }
    for (const Element& element : statusBar(mode == "guide" ? guideStatusBarInk : shellStatusBarInk))
        painter.draw(element);
    painter.finish(argc == 4 ? argv[3] : nullptr);
    return 0;
}
