#pragma once
// The application's sandbox: Documents, Library, Library/Caches and tmp under one
// home folder chosen at start. Nothing of the application is written outside it.
#include <string>

class Sandbox {
public:
    // Chooses the home folder and creates the four directories in it.
    static void setHome(const std::string& home);
    static const std::string& home();
    static std::string documents();
    static std::string library();
    static std::string caches();
    static std::string temporary();  // ends in "/"
};
