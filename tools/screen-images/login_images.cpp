// The log-in screen's and the password screen's images: the application's icon, the tab
// strip in its two states, the field boxes and their icons, the log-in and registration
// buttons, the small icons of "忘记密码？" and the agreement, the Weibo button, and the
// password field's icon and confirm button.
#include "draw_kit.h"
#include "screen_images.h"

#include <algorithm>

namespace {

using namespace drawkit;

constexpr Colour brandRedDark{0.76, 0.17, 0.16};
constexpr Colour brandRedPressed{0.66, 0.13, 0.12};
constexpr Colour iconCream{1.0, 0.96, 0.91};
constexpr Colour fieldIconGrey = grey(165);
constexpr Colour hintGrey = grey(187);

// A gift box with a bow, `colour`, centred on (cx, cy) in a box of side s.
void giftBox(cairo_t* cr, double cx, double cy, double s, Colour colour)
{
    const double u = s / 20;
    setColour(cr, colour);
    roundLines(cr, 1.6 * u);
    cairo_rectangle(cr, cx - 7 * u, cy - 2 * u, 14 * u, 9 * u);
    cairo_rectangle(cr, cx - 8 * u, cy - 5.5 * u, 16 * u, 3.5 * u);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - 5.5 * u);
    cairo_line_to(cr, cx, cy + 7 * u);
    cairo_stroke(cr);
    cairo_arc(cr, cx - 2.4 * u, cy - 7.6 * u, 2.2 * u, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, cx + 2.4 * u, cy - 7.6 * u, 2.2 * u, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// The application's icon on the red title bar: a red gift on a cream ground (the screen
// frames it in white and rounds its corners).
void appIcon(cairo_t* cr, double w, double h)
{
    setColour(cr, iconCream);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    giftBox(cr, w / 2, h / 2 + h * 0.06, std::min(w, h) * 0.72, brandRed);
}

// The tab strip: a darker red band whose active half is lit, with a white mark under it.
Painter tabStrip(bool logInActive)
{
    return [logInActive](cairo_t* cr, double w, double h) {
        setColour(cr, brandRedDark);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        const double x = logInActive ? 0 : w / 2;
        setColour(cr, brandRed);
        cairo_rectangle(cr, x, 0, w / 2, h);
        cairo_fill(cr);
        setColour(cr, white);
        cairo_rectangle(cr, x + w / 8, h - 3, w / 4, 3);
        cairo_fill(cr);
    };
}

// A white box with a grey rim, split into rows of `rowHeight` by hairlines.
Painter fieldBox(double rowHeight)
{
    return [rowHeight](cairo_t* cr, double w, double h) {
        roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 6);
        setColour(cr, white);
        cairo_fill_preserve(cr);
        setColour(cr, grey(218));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        setColour(cr, grey(230));
        for (double y = rowHeight; y < h - 1; y += rowHeight) {
            cairo_rectangle(cr, 14, y - 0.5, w - 28, 1);
            cairo_fill(cr);
        }
    };
}

// The user: a head and shoulders.
void userIcon(cairo_t* cr, double w, double h)
{
    setColour(cr, fieldIconGrey);
    cairo_arc(cr, w / 2, h * 0.28, w * 0.26, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h, w * 0.48, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A padlock.
Painter lockIcon(Colour colour)
{
    return [colour](cairo_t* cr, double w, double h) {
        setColour(cr, colour);
        roundLines(cr, 1.5);
        cairo_arc(cr, w / 2, h * 0.38, w * 0.28, M_PI, 2 * M_PI);
        cairo_line_to(cr, w / 2 + w * 0.28, h * 0.45);
        cairo_move_to(cr, w / 2 - w * 0.28, h * 0.38);
        cairo_line_to(cr, w / 2 - w * 0.28, h * 0.45);
        cairo_stroke(cr);
        roundedRect(cr, 0.5, h * 0.45, w - 1, h * 0.55 - 0.5, 1.5);
        cairo_fill(cr);
        setColour(cr, white);
        cairo_arc(cr, w / 2, h * 0.7, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
    };
}

// A mobile telephone.
void phoneIcon(cairo_t* cr, double w, double h)
{
    setColour(cr, fieldIconGrey);
    roundLines(cr, 1.4);
    roundedRect(cr, 2.2, 0.8, w - 4.4, h - 1.6, 1.8);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h - 3, 0.9, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A red pill with its word, in the middle of the taller button's image.
Painter pillButton(const char* word, Colour colour)
{
    return [word, colour](cairo_t* cr, double w, double h) {
        const double pillHeight = 46, top = (h - pillHeight) / 2, inset = 4;
        roundedRect(cr, inset, top + 2, w - 2 * inset, pillHeight, pillHeight / 2);
        setColour(cr, {0, 0, 0, 0.12});
        cairo_fill(cr);
        roundedRect(cr, inset, top, w - 2 * inset, pillHeight, pillHeight / 2);
        setColour(cr, colour);
        cairo_fill(cr);
        centredText(cr, word, w / 2, top + pillHeight / 2, 18, white, true, Centring::glyphs);
    };
}

// "忘记密码？": a question mark in a ring, as grey as the words.
void questionIcon(cairo_t* cr, double w, double h)
{
    setColour(cr, hintGrey);
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
    cairo_stroke(cr);
    centredText(cr, "?", w / 2, h / 2, 10, hintGrey, true, Centring::glyphs);
}

// The agreement: a ticked box.
void tickBox(cairo_t* cr, double w, double h)
{
    setColour(cr, hintGrey);
    cairo_set_line_width(cr, 1);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 1.5);
    cairo_stroke(cr);
    setColour(cr, brandRed);
    roundLines(cr, 1.3);
    cairo_move_to(cr, w * 0.22, h * 0.52);
    cairo_line_to(cr, w * 0.42, h * 0.72);
    cairo_line_to(cr, w * 0.8, h * 0.28);
    cairo_stroke(cr);
}

// The confirm button of the account forms: a red bar with "确定".
void confirmButton(cairo_t* cr, double w, double h)
{
    roundedRect(cr, 0, 0, w, h, 10);
    setColour(cr, brandRed);
    cairo_fill(cr);
    centredText(cr, "确定", w / 2, h / 2, 18, white, true, Centring::glyphs);
}

}  // namespace

bool drawLoginImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "appIcon", 89, 89, both, appIcon);
    ok &= drawScaled(dir, "loginImage", 375, 44, both, tabStrip(true));
    ok &= drawScaled(dir, "registImage", 375, 44, both, tabStrip(false));
    ok &= drawScaled(dir, "loginBgView", 272, 92, both, fieldBox(46));
    ok &= drawScaled(dir, "registBgView", 272, 138, both, fieldBox(46));
    ok &= drawScaled(dir, "loginTextfield_0", 13, 15, both, userIcon);
    ok &= drawScaled(dir, "loginTextfield_1", 13, 15, both, lockIcon(fieldIconGrey));
    ok &= drawScaled(dir, "loginTextfield_2", 13, 15, both, phoneIcon);
    ok &= drawScaled(dir, "loginButton", 179, 87, both, pillButton("登录", brandRed));
    ok &= drawScaled(dir, "loginButtonSelected", 179, 87, both, pillButton("登录", brandRedPressed));
    ok &= drawScaled(dir, "registButton", 179, 87, both, pillButton("注册", brandRed));
    ok &= drawScaled(dir, "registButtonSelected", 179, 87, both, pillButton("注册", brandRedPressed));
    ok &= drawScaled(dir, "forgetPsssword", 15, 15, both, questionIcon);
    ok &= drawScaled(dir, "progerssButton", 10, 10, both, tickBox);
    ok &= drawScaled(dir, "passwordIcon", 13, 15, both, lockIcon(fieldIconGrey));
    ok &= drawScaled(dir, "confirmBtn", 341, 66, both, confirmButton);
    return ok;
}
