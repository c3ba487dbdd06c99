// Fuzz target: any bytes as the documents inside an .xlsx or .ods, put in a
// well-formed archive so that the XML readers, not the archive's checksums,
// meet them. The first byte chooses the format; for .xlsx a NUL byte parts
// the shared strings from the sheet. The reader must end, and the list
// written from what it kept must load back exactly (list_check.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

#include "list_check.h"

namespace {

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

// A ZIP archive of stored (uncompressed) entries.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out;
    std::string directory;
    for (const auto& [name, data] : entries) {
        const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        const unsigned long offset = out.size();
        std::string fields;
        Put16(fields, 20);    // version needed
        Put16(fields, 0);     // flags
        Put16(fields, 0);     // stored
        Put16(fields, 0);     // time
        Put16(fields, 0x21);  // date: 1 January 1980
        Put32(fields, crc);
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

const char kWorkbook[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char kRelationships[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string archive;
    if (data[0] & 1) {
        archive = Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", rest}});
    } else {
        const std::size_t nul = rest.find('\0');
        std::vector<std::pair<std::string, std::string>> entries{{"xl/workbook.xml", kWorkbook},
                                                                 {"xl/_rels/workbook.xml.rels", kRelationships}};
        if (nul != std::string::npos)
            entries.emplace_back("xl/sharedStrings.xml", rest.substr(0, nul));
        entries.emplace_back("xl/worksheets/sheet1.xml", nul == std::string::npos ? rest : rest.substr(nul + 1));
        archive = Zip(entries);
    }
    CheckList(wordlist::ReadSheet(archive));
    return 0;
}
