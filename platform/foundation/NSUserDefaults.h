#pragma once
// User defaults: the application's own domain, persisted as a property-list file in
// Library/Preferences/<bundle identifier>.plist, over a registration domain of volatile
// fallback values and a global domain (AppleLanguages, AppleLocale).
//
// Persistence: a change schedules a 0-second run-loop timer that writes the whole domain
// atomically (temporary file, then rename), so changes made in one pass of the loop are
// written once; `synchronize` and the end of the process write at once. A crash therefore
// loses at most the changes not yet written and never leaves a half-written file.
//
// Values are property-list values held as Json (data as Json binary). A property list
// has no null: storing JSON null removes the key, and a value holding null inside is
// refused (logged, not stored). Main thread only.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/RunLoop.h"

#include <cstdint>
#include <optional>
#include <string>

class NSUserDefaults {
public:
    static NSUserDefaults& standardUserDefaults();
    // Drops the shared instance without writing: the next call reads the file again, as
    // after a restart of the application (or a crash, when changes were still pending).
    static void resetStandardUserDefaults();

    // The value under `key` (application domain, then registration, then global);
    // JSON null when there is none.
    Json objectForKey(const std::string& key) const;
    // A text as itself, a number as its decimal text; otherwise none.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Numbers, booleans and numeric texts as an integer; 0 when absent or not numeric.
    std::int64_t integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    // Numbers: not zero; texts: "YES", "true", "1" and the like; false when absent.
    bool boolForKey(const std::string& key) const;
    std::optional<NSData> dataForKey(const std::string& key) const;
    std::optional<Json> arrayForKey(const std::string& key) const;
    std::optional<Json> dictionaryForKey(const std::string& key) const;

    // Stores a value; JSON null removes the key. Returns false (and logs) for a value a
    // property list cannot hold.
    bool setObject(const Json& value, const std::string& key);
    void setInteger(std::int64_t value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Fallback values, never written to disk; later registrations replace earlier ones.
    void registerDefaults(const Json& dictionary);
    // Every visible key and value, the application domain winning.
    Json dictionaryRepresentation() const;

    // Writes pending changes now. False when the file could not be written.
    bool synchronize();

    // The file of the application domain.
    const std::string& path() const { return path_; }

private:
    explicit NSUserDefaults(std::string path);
    void load();
    void changed();
    static void saveAtExit();
    const Json* find(const std::string& key) const;

    std::string path_;
    std::string sandbox_;  // the home folder the instance belongs to
    Json values_ = Json::object();
    Json registered_ = Json::object();
    bool dirty_ = false;
    RunLoop::TimerId saveTimer_ = 0;
};
