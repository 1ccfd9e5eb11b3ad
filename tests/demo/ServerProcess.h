#pragma once
// The built demo server run as a program of its own.
#include "tests/support/ChildProcess.h"

class ServerProcess : public ChildProcess {
public:
    // The program's path; empty when the build made none.
    static std::string program()
    {
#ifdef MORAVI_DEMO_SERVER
        return MORAVI_DEMO_SERVER;
#else
        return "";
#endif
    }

    explicit ServerProcess(
        const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment = {})
        : ChildProcess(program(), arguments, environment)
    {
    }
};
