#pragma once
// The application's sandbox: Documents, Library, Library/Caches and tmp under one
// home folder chosen at start. Nothing of the application is written outside it, and
// nobody but the user reads it: its folders are 0700 and its files 0600.
#include <optional>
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

    // Creates `path` and its missing parents as folders only the user may open (0700).
    // Throws std::filesystem::filesystem_error when it cannot.
    static void createPrivateFolder(const std::string& path);

    // Takes the home for this process alone (an advisory lock on a file in it, held
    // until the process ends), since two processes writing one home would lose each
    // other's updates. Returns why it could not: another process holds it, or the lock
    // file cannot be opened (a read-only home).
    static std::optional<std::string> lockHome();
};
