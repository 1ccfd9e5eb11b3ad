#pragma once
// Joins the application object to the stand-ins of the outside apps and services for a
// host run: the services start from a clean slate, then the application bridge wires
// call-back URLs, service alerts and the URLs the application opens ("tel:", the outside
// apps' schemes). Telephone calls are read from Telephone::calls().
namespace platform {

void connectServices();
void disconnectServices();

}  // namespace platform
