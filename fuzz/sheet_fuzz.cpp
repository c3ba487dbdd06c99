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

#include "list_check.h"
#include "testing/zip.h"

namespace {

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
        archive = StoredZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", rest}});
    } else {
        const std::size_t nul = rest.find('\0');
        std::vector<std::pair<std::string, std::string>> entries{{"xl/workbook.xml", kWorkbook},
                                                                 {"xl/_rels/workbook.xml.rels", kRelationships}};
        if (nul != std::string::npos)
            entries.emplace_back("xl/sharedStrings.xml", rest.substr(0, nul));
        entries.emplace_back("xl/worksheets/sheet1.xml", nul == std::string::npos ? rest : rest.substr(nul + 1));
        archive = StoredZip(entries);
    }
    CheckList(wordlist::ReadSheet(archive));
    return 0;
}
