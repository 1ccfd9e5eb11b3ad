// The groups of images the generator draws; each returns false when a file could not
// be written.
#pragma once
#include <string>

// Home list, category strip, product rows and the product page.
bool drawCatalogueImages(const std::string& dir);
// Ticket tab menu, usable and expired ticket rows.
bool drawTicketImages(const std::string& dir);
// Alliance menu and the customer-service contacts.
bool drawAllianceImages(const std::string& dir);
// The product page's survey panel.
bool drawSurveyImages(const std::string& dir);
// The floating promotion on the home screen and the city choice.
bool drawCityImages(const std::string& dir);
// Share targets and scan mark of the invitation page.
bool drawInviteImages(const std::string& dir);
// The log-in, registration and password screens.
bool drawLoginImages(const std::string& dir);
// The telephone and e-mail forms of the account screens.
bool drawAccountImages(const std::string& dir);
