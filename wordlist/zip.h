// The entries of a ZIP archive held in memory, through minizip: the
// container of .xlsx and .ods sheets.
#pragma once

#include <string>
#include <string_view>

namespace wordlist {

class ZipArchive {
public:
    // An entry bigger than this is refused: a sheet of words is far smaller,
    // and a forged archive must not fill the memory.
    static constexpr std::size_t kEntryLimit = 64u << 20;

    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Whether the bytes are an archive minizip can list.
    bool IsOpen() const { return m_zip != nullptr; }

    enum class Entry { Read, Missing, Broken };
    Entry Read(const std::string& name, std::string& out);

    // The memory the archive is read from, as minizip's I/O sees it.
    struct Source {
        std::string_view bytes;
        std::size_t position = 0;
    };

private:
    Source m_source;
    void* m_zip = nullptr;
};

}  // namespace wordlist
