#pragma once
// Settings of this run that the application reads: the back-end server's address.
#include <string>

class HostSettings {
public:
    // "HOST:PORT" of the back-end: the --server option, else the environment's
    // MORAVI_SERVER, else the demo server's usual address.
    static std::string serverAddress();
    static void setServerAddress(const std::string& address);
    static const char* defaultServerAddress() { return "127.0.0.1:8080"; }
    // Forgets what was set (between runs).
    static void reset();
};
