#include "platform/host/UIApplicationMain.h"

#include "platform/host/Host.h"
#include "platform/services/Keychain.h"

#include <iostream>

int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    if (principalClassName && std::string(principalClassName) != "UIApplication") {
        std::cerr << "moravi: unknown principal class \"" << principalClassName << "\"\n";
        return 2;
    }
    // The program keeps its secrets where the desktop keeps its own, when it runs on one.
    Keychain::useDesktopSecretService(true);
    return platform::runHost(args, std::cin, std::cout, std::cerr, delegateClassName ? delegateClassName : "");
}
