// The files of a POSIX system, open to tests at the one step that differs
// between file systems: a hard link, which a FAT memory stick cannot make.
#pragma once

#include "wordlist/files.h"

namespace wordlist {

class PosixFiles : public Files {
public:
    bool Read(const std::filesystem::path& path, std::string& bytes, std::string& reason) override;
    std::FILE* Open(const std::filesystem::path& path) override;
    std::filesystem::path WriteTemporary(const std::filesystem::path& target, std::string_view bytes,
                                         std::string& reason) override;
    Moved Move(const std::filesystem::path& temp, const std::filesystem::path& target, bool replace,
               std::string& reason) override;
    std::vector<std::filesystem::path> ShippedListPlaces() override;

protected:
    // link(2): 0, or the errno it failed with.
    virtual int Link(const char* from, const char* to);
};

}  // namespace wordlist
