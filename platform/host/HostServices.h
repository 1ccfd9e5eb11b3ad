#pragma once
// Joins the application object to the stand-ins of the outside apps and services for a
// run: call-back URLs from the outside apps reach the application delegate, alerts the
// services show go on screen, and the URLs the application opens ("tel:", the outside
// apps' schemes) reach their stand-ins.
namespace platform {

void connectServices();
void disconnectServices();

} // namespace platform
