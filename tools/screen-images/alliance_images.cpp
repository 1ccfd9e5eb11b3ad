// The alliance screens' images: the menu's six row icons, the customer-service contacts'
// three icons (a phone, a chat figure, two speech bubbles) and the hairline between the
// contacts.
#include "draw_kit.h"
#include "screen_images.h"

#include <algorithm>

namespace {

using namespace drawkit;

constexpr Colour spreadGreen{0.20, 0.66, 0.45};
constexpr Colour agentPurple{0.55, 0.38, 0.82};
constexpr Colour inviteOrange{0.96, 0.58, 0.22};
constexpr Colour noticeRed = brandRed;
constexpr Colour guideBlue{0.27, 0.56, 0.91};
constexpr Colour serviceTeal{0.10, 0.62, 0.70};

// An ellipse around (cx, cy) with radii rx and ry, as the current path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// A round badge of `colour` with a white pictogram drawn by `glyph` in the 22-point box.
Painter badge(Colour colour, void (*glyph)(cairo_t*))
{
    return [colour, glyph](cairo_t* cr, double w, double h) {
        setColour(cr, colour);
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
        cairo_fill(cr);
        setColour(cr, white);
        roundLines(cr, 1.5);
        glyph(cr);
    };
}

// A loudspeaker sending waves: spread the word.
void megaphone(cairo_t* cr)
{
    cairo_move_to(cr, 5.5, 9.5);
    cairo_line_to(cr, 8.5, 9.5);
    cairo_line_to(cr, 13, 6);
    cairo_line_to(cr, 13, 16);
    cairo_line_to(cr, 8.5, 12.5);
    cairo_line_to(cr, 5.5, 12.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 13, 11, 3.5, -0.8, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, 13, 11, 6, -0.7, 0.7);
    cairo_stroke(cr);
}

// A briefcase: the agent's business.
void briefcase(cairo_t* cr)
{
    roundedRect(cr, 5, 8, 12, 9, 1.5);
    cairo_fill(cr);
    cairo_rectangle(cr, 9, 5.5, 4, 2.5);
    cairo_stroke(cr);
}

// A person with a plus: invite a friend.
void personPlus(cairo_t* cr)
{
    cairo_arc(cr, 9.5, 8, 2.8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 9.5, 17.5, 5.2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 16.5, 7);
    cairo_line_to(cr, 16.5, 12);
    cairo_move_to(cr, 14, 9.5);
    cairo_line_to(cr, 19, 9.5);
    cairo_stroke(cr);
}

// A bell: the announcements.
void bell(cairo_t* cr)
{
    cairo_move_to(cr, 6, 15);
    cairo_curve_to(cr, 7.5, 13.5, 7, 6, 11, 6);
    cairo_curve_to(cr, 15, 6, 14.5, 13.5, 16, 15);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 11, 16.5, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
}

// An open book: the usage guide.
void book(cairo_t* cr)
{
    cairo_move_to(cr, 11, 8);
    cairo_curve_to(cr, 9, 6.5, 7, 6.5, 5, 7);
    cairo_line_to(cr, 5, 15.5);
    cairo_curve_to(cr, 7, 15, 9, 15, 11, 16.5);
    cairo_curve_to(cr, 13, 15, 15, 15, 17, 15.5);
    cairo_line_to(cr, 17, 7);
    cairo_curve_to(cr, 15, 6.5, 13, 6.5, 11, 8);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 11, 8);
    cairo_line_to(cr, 11, 16);
    cairo_stroke(cr);
}

// A headset: customer service.
void headset(cairo_t* cr)
{
    cairo_arc(cr, 11, 12, 5.5, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    roundedRect(cr, 4.5, 11, 3, 5, 1);
    cairo_fill(cr);
    roundedRect(cr, 14.5, 11, 3, 5, 1);
    cairo_fill(cr);
}

// A handset phone standing upright with its screen and button.
void phoneIcon(cairo_t* cr, double w, double h)
{
    setColour(cr, serviceTeal);
    roundedRect(cr, 1, 1, w - 2, h - 2, 3);
    cairo_fill(cr);
    setColour(cr, white);
    cairo_rectangle(cr, 3, 6, w - 6, h - 14);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h - 4, 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A round-headed chat figure with a scarf.
void chatFigureIcon(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    setColour(cr, grey(40));
    ellipse(cr, cx, h * 0.56, w * 0.40, h * 0.43);
    cairo_fill(cr);
    setColour(cr, white);
    ellipse(cr, cx, h * 0.64, w * 0.26, h * 0.30);
    cairo_fill(cr);
    cairo_arc(cr, cx - 4, h * 0.32, 2.2, 0, 2 * M_PI);
    cairo_arc(cr, cx + 4, h * 0.32, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, brandRed);
    roundedRect(cr, cx - w * 0.36, h * 0.47, w * 0.72, 3.5, 1.5);
    cairo_fill(cr);
}

// Two overlapping speech bubbles.
void bubblesIcon(cairo_t* cr, double w, double h)
{
    const Colour green{0.16, 0.70, 0.30};
    setColour(cr, green);
    ellipse(cr, w * 0.38, h * 0.40, w * 0.34, h * 0.33);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.22, h * 0.62);
    cairo_line_to(cr, w * 0.16, h * 0.82);
    cairo_line_to(cr, w * 0.36, h * 0.70);
    cairo_fill(cr);
    setColour(cr, white);
    ellipse(cr, w * 0.66, h * 0.62, w * 0.30, h * 0.28);
    cairo_fill_preserve(cr);
    setColour(cr, green);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Eyes on the green bubble, then on the white one.
    for (double x : {0.26, 0.48}) {
        cairo_arc(cr, w * x, h * 0.36, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (double x : {0.58, 0.74}) {
        cairo_arc(cr, w * x, h * 0.60, 1.4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void hairline(cairo_t* cr, double w, double h)
{
    setColour(cr, grey(221));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

}  // namespace

bool drawAllianceImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "union_0", 22, 22, both, badge(spreadGreen, megaphone));
    ok &= drawScaled(dir, "union_1", 22, 22, both, badge(agentPurple, briefcase));
    ok &= drawScaled(dir, "union_2", 22, 22, both, badge(inviteOrange, personPlus));
    ok &= drawScaled(dir, "union_3", 22, 22, both, badge(noticeRed, bell));
    ok &= drawScaled(dir, "union_4", 22, 22, both, badge(serviceTeal, headset));
    ok &= drawScaled(dir, "union_5", 22, 22, both, badge(guideBlue, book));
    // Drawn for the contact buttons of a 375-point screen: 20, 30 and 45 by 37.
    ok &= drawScaled(dir, "ContactCustomer-0", 20, 37, both, phoneIcon);
    ok &= drawScaled(dir, "ContactCustomer-1", 30, 37, both, chatFigureIcon);
    ok &= drawScaled(dir, "ContactCustomer-2", 45, 37, both, bubblesIcon);
    // Stretched across the screen between two contacts.
    ok &= drawScaled(dir, "lineImage", 8, 1, both, hairline);
    return ok;
}
