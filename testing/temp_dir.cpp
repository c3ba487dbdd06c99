/*
 * Makes uniquely named folders for tests, switches the current directory, and writes and reads
 * files byte for byte. Each constructor's change is undone by its destructor.
 */
#include "testing/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        fs::path candidate = fs::temp_directory_path() / ("yorvex-test-" + std::to_string(random()));
        // False means the name already exists, so another number is tried; other failures throw
        // and end the loop.
        if (fs::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
}

TempDir::~TempDir()
{
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path TempDir::Write(std::string_view name, std::string_view bytes) const
{
    const fs::path file = m_path / fs::path(std::string(name));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

// The old directory is read in the initializer, before the body changes it.
CurrentDir::CurrentDir(const fs::path& path) : m_previous(fs::current_path())
{
    fs::current_path(path);
}

CurrentDir::~CurrentDir()
{
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
