// Draws the bundle images of the application's screens at @2x and @3x. Run once by
// ./draw; the PNGs are kept in resources/.
// Draws the bundle images of the catalogue, ticket and account screens at @2x and @3x.
// Run once by ./draw; the PNGs are kept in resources/.
//
// Usage: draw_screen_images OUTPUT_DIR
#include "screen_images.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = drawCatalogueImages(dir);
    ok = drawTicketImages(dir) && ok;
    ok = drawAllianceImages(dir) && ok;
    ok = drawSurveyImages(dir) && ok;
    ok = drawCityImages(dir) && ok;
    ok = drawInviteImages(dir) && ok;
    ok = drawLoginImages(dir) && ok;
    ok = drawAccountImages(dir) && ok;
    return ok ? 0 : 1;
}
