#pragma once
// Care of the files the application keeps in its sandbox: what a killed run or an older
// version left behind, and stored files that can no longer be read.
#include <optional>
#include <string>

namespace platform {

// Run once at start, with the home locked: removes the temporary files of atomic writes
// that a killed run left (ours, and an older version's "NAME.plist.XXXXXX", which may
// hold secrets), and narrows wider modes to folders 0700 and files 0600.
void tidySandbox(const std::string& home);

// Moves a stored file that cannot be read out of the way, to "PATH.corrupt" (or
// "PATH.corrupt-2", ... when that exists), so that starting fresh loses nothing that
// could still be recovered by hand. Logs where it went; the new path, or none when the
// file could not be moved.
std::optional<std::string> setAsideUnreadableFile(const std::string& path);

}  // namespace platform
