/*
 * Answers questions about paths and removes files through std::filesystem, with the
 * std::error_code overloads, so that a failed call does not throw. What looks at the path itself,
 * while IsFile and IsFolder follow symbolic links: for a link to a folder, What gives Link and
 * IsFolder gives true.
 */
#include "wordlist/files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace wordlist {

Files::Entry Files::What(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    switch (status.type()) {
    case fs::file_type::not_found:
    case fs::file_type::none: return Entry::None;
    case fs::file_type::regular: return Entry::File;
    case fs::file_type::directory: return Entry::Folder;
    case fs::file_type::symlink: return Entry::Link;
    default: return Entry::Other;
    }
}

bool Files::Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Files::Same(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// A failure is dropped, which suits a caller that is a destructor.
void Files::Remove(const fs::path& path)
{
    std::error_code error;
    fs::remove(path, error);
}

}  // namespace wordlist
