/*
 * Lets minizip read an archive from memory by giving it file functions that work on a Source. The
 * constructor passes the address of m_source, which Open returns as the stream for the other
 * functions. The caller's bytes are not copied, so they must outlive the ZipArchive.
 */
#include "zip.h"

#include <cstring>

#include <minizip/unzip.h>

namespace wordlist {

namespace {

using Source = ZipArchive::Source;

voidpf Open(voidpf opaque, const void*, int) { return opaque; }

uLong ReadBytes(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* source = static_cast<Source*>(stream);
    const std::size_t left = source->bytes.size() - source->position;
    const std::size_t n = size < left ? size : left;
    std::memcpy(buffer, source->bytes.data() + source->position, n);
    source->position += n;
    return static_cast<uLong>(n);
}

uLong WriteBytes(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T Tell(voidpf, voidpf stream) { return static_cast<Source*>(stream)->position; }

long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* source = static_cast<Source*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = source->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = source->bytes.size(); break;
    default: return -1;
    }
    // position stays within the bytes, so this subtraction cannot wrap, and comparing with the
    // remainder avoids overflow in base + offset.
    if (offset > source->bytes.size() - base)
        return -1;
    source->position = static_cast<std::size_t>(base + offset);
    return 0;
}

int Close(voidpf, voidpf) { return 0; }

int Error(voidpf, voidpf) { return 0; }

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) : m_source{bytes, 0}
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = Open;
    functions.zread_file = ReadBytes;
    functions.zwrite_file = WriteBytes;
    functions.ztell64_file = Tell;
    functions.zseek64_file = Seek;
    functions.zclose_file = Close;
    functions.zerror_file = Error;
    functions.opaque = &m_source;
    m_zip = unzOpen2_64("", &functions);
}

ZipArchive::~ZipArchive()
{
    if (m_zip != nullptr)
        unzClose(m_zip);
}

ZipArchive::Entry ZipArchive::Read(const std::string& name, std::string& out)
{
    out.clear();
    // The 1 asks for a case-sensitive match. An archive that did not open reports every entry as
    // missing.
    if (m_zip == nullptr || unzLocateFile(m_zip, name.c_str(), 1) != UNZ_OK)
        return Entry::Missing;
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        return Entry::Broken;
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
        // Counts the bytes actually unpacked, not the size the archive declares. The negative n
        // leads to Broken below, after the entry has been closed.
        if (out.size() + static_cast<std::size_t>(n) > kEntryLimit) {
            n = UNZ_ERRNO;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    // Closing checks the entry's CRC once it was read to the end.
    const int closed = unzCloseCurrentFile(m_zip);
    if (n < 0 || closed != UNZ_OK) {
        out.clear();
        return Entry::Broken;
    }
    return Entry::Read;
}

}  // namespace wordlist
