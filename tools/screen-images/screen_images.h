// The two groups of images the generator draws; each returns false when a file could not
// be written.
#pragma once
#include <string>

// Home list, category strip, product rows and the product page.
bool drawCatalogueImages(const std::string& dir);
// Ticket tab menu, usable and expired ticket rows.
bool drawTicketImages(const std::string& dir);
// Share targets, line and scan mark of the invitation page.
bool drawInviteImages(const std::string& dir);
