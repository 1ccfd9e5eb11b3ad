/*
 * Runs the host inside the test process and captures everything it prints. SetUp clears the
 * application's event log, so each test sees only its own events. run passes the sandbox home, the
 * shots folder and "-" as the script source, followed by any extra arguments. runWith feeds the
 * given input through a string stream and collects the host's status, standard output and standard
 * error into a HostRun.
 */
#pragma once
// Runs the host in this process against the test application, with a script on standard
// input, a fresh sandbox and a fresh shots folder.
#include "platform/host/Host.h"
#include "tests/host/HostTestApp.h"
#include "tests/support/PlatformTest.h"

#include <sstream>
#include <string>
#include <vector>

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
};

class HostTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        HostTestApp::events().clear();
    }

    HostRun run(const std::string& script, std::vector<std::string> extra = {},
        const std::string& delegate = HostTestApp::delegateClassName)
    {
        // The extra arguments come after the fixed ones, so a test can add options without
        // restating the folders.
        std::vector<std::string> args{"--home", home.path(), "--shots", shots.path(), "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runWith(args, script, delegate);
    }

    HostRun runWith(const std::vector<std::string>& args, const std::string& input = {},
        const std::string& delegate = HostTestApp::delegateClassName)
    {
        std::istringstream in(input);
        std::ostringstream out, err;
        HostRun result;
        result.status = platform::runHost(args, in, out, err, delegate);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    const std::vector<std::string>& events() { return HostTestApp::events(); }

    TempDir shots;
};
