// The application's entry: the platform's application loop with AppDelegate, and the
// main road the headless host walks when it is given no script.
#include "platform/host/Host.h"
#include "platform/host/UIApplicationMain.h"
#include "src/app/MainRoad.h"

int main(int argc, char** argv)
{
    platform::setHostMainRoad(moraviMainRoad);
    return UIApplicationMain(argc, argv, nullptr, "AppDelegate");
}
