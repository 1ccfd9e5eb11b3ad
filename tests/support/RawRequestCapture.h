#pragma once
// Accepts one connection on 127.0.0.1 and keeps the request's head byte for byte (a
// parsing server hides what it cannot represent, such as a field with an empty value).
// Answers "200 OK" with an empty body.
#include <string>
#include <thread>

class RawRequestCapture {
public:
    RawRequestCapture();
    ~RawRequestCapture();

    // "127.0.0.1:PORT", for code that takes a server address.
    std::string address() const;
    std::string url(const std::string& path) const;
    // The request line and fields as received; waits for the connection to end.
    std::string head();

private:
    int listener_ = -1;
    int port_ = 0;
    std::string head_;
    std::thread thread_;
};
