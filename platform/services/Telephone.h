#pragma once
// Telephone calls the application starts by opening "tel:" (or "tel://", "telprompt:")
// URLs. The simulated phone records the number dialled.
#include <string>
#include <vector>

class Telephone {
public:
    // True when the URL carries a number to call (digits, "+", "-", spaces allowed).
    static bool dial(const std::string& url);
    // The numbers dialled, in order, as they appeared in the URLs.
    static const std::vector<std::string>& calls();
};
