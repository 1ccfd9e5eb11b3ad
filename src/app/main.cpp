// The application's entry: the platform's application loop with AppDelegate.
#include "platform/host/UIApplicationMain.h"

int main(int argc, char** argv)
{
    return UIApplicationMain(argc, argv, nullptr, "AppDelegate");
}
