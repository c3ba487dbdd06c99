// Test helper: a fresh folder that is removed with everything in it when the
// helper goes out of scope; optionally the current directory meanwhile.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes bytes to a file of the folder and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

// The whole of a file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Makes a folder the current directory until the object goes out of scope.
class CurrentDir {
public:
    explicit CurrentDir(const std::filesystem::path& path);
    ~CurrentDir();
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    std::filesystem::path m_previous;
};
