/*
 * Builds a ZIP archive in memory in one pass. Each entry's header, name and data go straight to
 * the output while its central directory record gathers in a second string, which is appended
 * after the last entry and followed by the end record that locates it.
 */
#include "testing/zip.h"

#include <zlib.h>

namespace {

// Low byte first, as ZIP requires: 0x4b50 becomes 50 4B, the letters "PK".
void Put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, unsigned long value)
{
    Put16(out, static_cast<unsigned>(value & 0xFFFF));
    Put16(out, static_cast<unsigned>(value >> 16 & 0xFFFF));
}

}  // namespace

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out;
    std::string directory;
    for (const auto& [name, data] : entries) {
        const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        // Taken before the local header is appended, so the directory record points at that
        // header's first byte.
        const unsigned long offset = out.size();
        // These fields stand in the same order in the local header and the directory record, so
        // they are built once for both.
        std::string fields;
        Put16(fields, 20);    // version needed
        Put16(fields, 0);     // flags
        Put16(fields, 0);     // stored
        Put16(fields, 0);     // time
        Put16(fields, 0x21);  // date: 1 January 1980
        Put32(fields, crc);
        // Stored data is not compressed, so the compressed and uncompressed sizes are equal.
        Put32(fields, data.size());
        Put32(fields, data.size());
        Put16(fields, static_cast<unsigned>(name.size()));
        Put16(fields, 0);  // extra
        Put32(out, 0x04034b50);
        out += fields + name + data;
        Put32(directory, 0x02014b50);
        Put16(directory, 20);  // made by
        directory += fields;
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += name;
    }
    // The directory's offset, needed by the end record, is the size before it is appended.
    const unsigned long start = out.size();
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(entries.size()));
    Put16(out, static_cast<unsigned>(entries.size()));
    Put32(out, directory.size());
    Put32(out, start);
    Put16(out, 0);
    return out;
}

