// The ticket screens' images: the title bar's user head, the menu's row icons and arrow,
// the usable and expired ticket pictures, the collect and delete buttons and the status
// stamps of expired or used tickets.
#include "draw_kit.h"
#include "screen_images.h"

#include <algorithm>

namespace {

using namespace drawkit;

constexpr Colour stampRed{0.80, 0.12, 0.10};
constexpr Colour stampGreen{0.22, 0.60, 0.35};
constexpr Colour menuOrange{0.96, 0.58, 0.22};
constexpr Colour menuBlue{0.27, 0.56, 0.91};

// A ticket's outline: rounded corners and a half-round notch in each side at `notchY`.
void ticketPath(cairo_t* cr, double w, double h, double notchY, double corner, double notch)
{
    cairo_new_path(cr);
    cairo_arc(cr, corner, corner, corner, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w - corner, corner, corner, 1.5 * M_PI, 2 * M_PI);
    cairo_arc_negative(cr, w, notchY, notch, 1.5 * M_PI, 0.5 * M_PI);
    cairo_arc(cr, w - corner, h - corner, corner, 0, 0.5 * M_PI);
    cairo_arc(cr, corner, h - corner, corner, 0.5 * M_PI, M_PI);
    cairo_arc_negative(cr, 0, notchY, notch, 0.5 * M_PI, -0.5 * M_PI);
    cairo_close_path(cr);
}

// The row's ticket: a coloured band for the white product and vendor lines and the
// collect button, a pale body for the grey detail lines, torn apart along a dashed line.
Painter ticketPicture(Colour band, Colour body)
{
    return [band, body](cairo_t* cr, double w, double h) {
        const double splitY = h * 66 / 140;
        ticketPath(cr, w, h, splitY, 6, 7);
        cairo_clip(cr);
        setColour(cr, band);
        cairo_rectangle(cr, 0, 0, w, splitY);
        cairo_fill(cr);
        setColour(cr, body);
        cairo_rectangle(cr, 0, splitY, w, h - splitY);
        cairo_fill(cr);
        const double dash[] = {4, 3};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 1);
        setColour(cr, grey(200));
        cairo_move_to(cr, 10, splitY);
        cairo_line_to(cr, w - 10, splitY);
        cairo_stroke(cr);
    };
}

// A small ticket with "券" on it: the menu rows of usable and expired tickets.
Painter ticketIcon(Colour colour)
{
    return [colour](cairo_t* cr, double w, double h) {
        cairo_translate(cr, 1, 4);
        ticketPath(cr, w - 2, h - 8, (h - 8) / 2, 2, 2.5);
        setColour(cr, colour);
        cairo_fill(cr);
        centredText(cr, "券", (w - 2) / 2, (h - 8) / 2, 10, white, true, Centring::glyphs);
    };
}

void envelopeIcon(cairo_t* cr, double, double)
{
    setColour(cr, menuOrange);
    roundedRect(cr, 2, 5, 18, 13, 2);
    cairo_fill(cr);
    setColour(cr, white);
    roundLines(cr, 1.5);
    cairo_move_to(cr, 4.5, 7.5);
    cairo_line_to(cr, 11, 12.5);
    cairo_line_to(cr, 17.5, 7.5);
    cairo_stroke(cr);
}

// A person's head and shoulders, `colour`, filling a square box of side s.
void person(cairo_t* cr, double s, Colour colour)
{
    setColour(cr, colour);
    cairo_arc(cr, s / 2, s * 0.30, s * 0.23, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, s / 2, s, s * 0.43, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void accountIcon(cairo_t* cr, double w, double h)
{
    setColour(cr, menuBlue);
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_translate(cr, 4, 4);
    person(cr, std::min(w, h) - 8, white);
}

// The power sign: log out.
void exitIcon(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h / 2 + 1, r = std::min(w, h) / 2 - 3.5;
    setColour(cr, brandRed);
    roundLines(cr, 2.2);
    cairo_arc(cr, cx, cy, r, -M_PI / 2 + 0.7, 1.5 * M_PI - 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - r - 1.5);
    cairo_line_to(cr, cx, cy - 1);
    cairo_stroke(cr);
}

// A grey chevron pointing right: the row opens another screen.
void rowArrow(cairo_t* cr, double w, double h)
{
    setColour(cr, grey(190));
    roundLines(cr, 1.6);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, w - 1, h / 2);
    cairo_line_to(cr, 1, h - 1);
    cairo_stroke(cr);
}

// "领取" in red on a white pill, standing out on the red band of a usable ticket.
void collectButton(cairo_t* cr, double w, double h)
{
    setColour(cr, white);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
    cairo_fill(cr);
    centredText(cr, "领取", w / 2, h / 2, 13, brandRed, true, Centring::glyphs);
}

// A white bin on a faint pill, on the grey band of an expired ticket.
void deleteButton(cairo_t* cr, double w, double h)
{
    setColour(cr, {1, 1, 1, 0.25});
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
    cairo_fill(cr);
    const double cx = w / 2;
    setColour(cr, white);
    roundLines(cr, 1.4);
    cairo_move_to(cr, cx - 6, 7);
    cairo_line_to(cr, cx + 6, 7);
    cairo_move_to(cr, cx - 2, 5);
    cairo_line_to(cr, cx + 2, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 4.8, 9);
    cairo_line_to(cr, cx - 4, 19.5);
    cairo_line_to(cr, cx + 4, 19.5);
    cairo_line_to(cr, cx + 4.8, 9);
    cairo_move_to(cr, cx - 1.5, 11);
    cairo_line_to(cr, cx - 1.3, 17);
    cairo_move_to(cr, cx + 1.5, 11);
    cairo_line_to(cr, cx + 1.3, 17);
    cairo_stroke(cr);
}

// A framed ink stamp on a white ground, so it reads on the grey band.
Painter statusStamp(const char* text, Colour ink)
{
    return [text, ink](cairo_t* cr, double w, double h) {
        setColour(cr, white);
        roundedRect(cr, 1, 1, w - 2, h - 2, 4);
        cairo_fill_preserve(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.6);
        roundedRect(cr, 3.2, 3.2, w - 6.4, h - 6.4, 2.5);
        cairo_stroke(cr);
        centredText(cr, text, w / 2, h / 2, 13, ink, true, Centring::glyphs);
    };
}

}  // namespace

bool drawTicketImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "userHead", 14, 14, both, [](cairo_t* cr, double w, double) { person(cr, w, white); });
    ok &= drawScaled(dir, "rightCell", 7, 12, both, rowArrow);
    ok &= drawScaled(dir, "myTicketCell_0", 22, 22, both, ticketIcon(brandRed));
    ok &= drawScaled(dir, "myTicketCell_1", 22, 22, both, ticketIcon(grey(170)));
    ok &= drawScaled(dir, "myTicketCell_2", 22, 22, both, envelopeIcon);
    ok &= drawScaled(dir, "myTicketCell_3", 22, 22, both, accountIcon);
    ok &= drawScaled(dir, "myTicketCell_4", 22, 22, both, exitIcon);
    ok &= drawScaled(dir, "usableTicket", 321, 140, both, ticketPicture(brandRed, {1.0, 0.98, 0.94}));
    ok &= drawScaled(dir, "unUsableTicket", 321, 140, both, ticketPicture(grey(165), grey(246)));
    ok &= drawScaled(dir, "receiveButton", 66, 25, both, collectButton);
    ok &= drawScaled(dir, "deleteTicket", 37, 25, both, deleteButton);
    // The statuses the server gives expired or used tickets: 1 fetched, -1 expired.
    ok &= drawScaled(dir, "statu1", 66, 25, both, statusStamp("已领取", stampGreen));
    ok &= drawScaled(dir, "statu-1", 66, 25, both, statusStamp("已过期", stampRed));
    return ok;
}
