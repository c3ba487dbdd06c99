#include "wordlist/files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace wordlist {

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

void Files::Remove(const fs::path& path)
{
    std::error_code error;
    fs::remove(path, error);
}

}  // namespace wordlist
