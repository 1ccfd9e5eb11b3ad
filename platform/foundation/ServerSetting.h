#pragma once
// The back-end server this run talks to. The host sets it at start from its --server
// option; tests set it directly. Application code reads it without knowing who set it.
#include <string>

class ServerSetting {
public:
    // "HOST:PORT" of the back-end: what was set, else the environment's MORAVI_SERVER,
    // else the demo server's usual address.
    static std::string serverAddress();
    static void setServerAddress(const std::string& address);
    static const char* defaultServerAddress() { return "127.0.0.1:8080"; }
    // Forgets what was set (between runs).
    static void reset();
};
