#include "platform/host/UIApplicationMain.h"

#include "platform/host/Host.h"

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
    return platform::runHost(args, std::cin, std::cout, std::cerr, delegateClassName ? delegateClassName : "");
}
