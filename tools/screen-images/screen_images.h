// The two groups of images the generator draws; each returns false when a file could not
// be written.
#pragma once
#include <string>

// Home list, category strip, product rows and the product page.
bool drawCatalogueImages(const std::string& dir);
// Ticket tab menu, usable and expired ticket rows.
bool drawTicketImages(const std::string& dir);
// The telephone and e-mail forms of the account screens.
bool drawAccountImages(const std::string& dir);
