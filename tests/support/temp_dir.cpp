/*
 * Gives tests a throwaway directory, a temporary change of working directory, and text conversion
 * between UTF-8 and code page 932 through iconv. Both classes do their work in the constructor and
 * undo it in the destructor, so a CurrentDir that enters a TempDir should be declared after it, to
 * leave the directory before it is removed.
 */
#include "temp_dir.h"
#include "cp932.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        fs::path candidate = fs::temp_directory_path() / ("yorvex-test-" + std::to_string(random()));
        // create_directory returns false when the name already exists, so the loop draws another
        // number and never adopts a directory it did not make.
        if (fs::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
}

TempDir::~TempDir()
{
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

CurrentDir::CurrentDir(const fs::path& path) : m_previous(fs::current_path())
{
    fs::current_path(path);
}

CurrentDir::~CurrentDir()
{
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}

namespace {

std::string Convert(std::string_view text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv_open failed");
    std::string in(text);
    // Four output bytes per input byte cover the worst growth here, one half-width katakana byte
    // to three UTF-8 bytes.
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        throw std::runtime_error("text has no code page 932 form");
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string Sjis(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

std::string Utf8(std::string_view cp932) { return Convert(cp932, "UTF-8", "CP932"); }
