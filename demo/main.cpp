// moravi-demo-server [--port N] [--data DIR] [--state FILE]: the demo back-end on
// 127.0.0.1, remembering its users and tickets in FILE (by default under the user's data
// folder). The first line on standard output is "listening on 127.0.0.1:PORT"; then one
// line per request served. SIGTERM or SIGINT stop it. A state file that cannot be used
// stops the start with exit status 1.
#include "demo/DemoServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: moravi-demo-server [--port N] [--data DIR] [--state FILE]\n";
    return 2;
}

bool parsePort(const std::string& text, int& port)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    demo::ServerOptions options;
    options.stateFile = demo::defaultStateFile();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            if (!parsePort(argv[++i], options.port))
                return usage();
        } else if (arg == "--data" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--state" && i + 1 < argc) {
            options.stateFile = argv[++i];
        } else {
            return usage();
        }
    }
    std::mutex outputLock;
    options.log = [&outputLock](const std::string& line) {
        std::lock_guard lock(outputLock);
        std::cout << line << std::endl;
    };

    // Block the stop signals before any thread starts, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        demo::DemoServer server(options);
        server.start();
        {
            std::lock_guard lock(outputLock);
            std::cout << "listening on " << server.address() << std::endl;
        }
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
        std::cout << "stopped" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "moravi-demo-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
