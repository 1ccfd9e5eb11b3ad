#pragma once
// The main road the headless host walks when it is given no script.
#include <string>

// Once the shell is in front (not on the first launch, which shows the guide): the home
// list, its first product, the share to WeChat Moments, the success panel and its
// confirm button, which leaves for the ticket tab. Empty while the shell is not in front.
std::string moraviMainRoad();
