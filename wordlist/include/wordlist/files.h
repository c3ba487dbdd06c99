// The file operations of a conversion, passed in: the system's own in the
// program, others in tests that make any step fail. Every failure comes
// with the system's reason, in its own words.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wordlist {

class Files {
public:
    virtual ~Files() = default;

    // The whole file; a folder, a missing file or one that cannot be read
    // fails.
    virtual bool Read(const std::filesystem::path& path, std::string& bytes, std::string& reason) = 0;

    // The file opened for reading in binary, for the game's loader; null
    // when it cannot be opened.
    virtual std::FILE* Open(const std::filesystem::path& path) = 0;

    // A new file in target's folder holding bytes, on the disk, readable by
    // anyone; its path, or empty with the reason, and nothing left behind.
    virtual std::filesystem::path WriteTemporary(const std::filesystem::path& target, std::string_view bytes,
                                                 std::string& reason) = 0;

    enum class Moved { Done, TargetExists, Failed };
    // Puts temp in target's place in one step. Without replace, a target
    // that is there by then is kept: the move itself refuses it, so no file
    // appears between a check and the move.
    virtual Moved Move(const std::filesystem::path& temp, const std::filesystem::path& target, bool replace,
                       std::string& reason) = 0;

    // Where an installed shipped list may be, in the order to look.
    virtual std::vector<std::filesystem::path> ShippedListPlaces() = 0;

    // What stands at a path: the path itself, so a symbolic link is a link
    // whatever it names.
    enum class Entry { None, File, Folder, Link, Other };

    // These are the same on every system.
    virtual Entry What(const std::filesystem::path& path);
    virtual bool Exists(const std::filesystem::path& path);
    virtual bool IsFile(const std::filesystem::path& path);
    virtual bool IsFolder(const std::filesystem::path& path);
    // Whether both name one file (false when either is missing).
    virtual bool Same(const std::filesystem::path& a, const std::filesystem::path& b);
    virtual void Remove(const std::filesystem::path& path);
};

// This system's files.
Files& SystemFiles();

}  // namespace wordlist
