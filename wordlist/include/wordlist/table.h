// A sheet's file, whatever its format, as rows of cells: CSV or
// tab-separated text, an Excel workbook (.xlsx) or an OpenDocument
// spreadsheet (.ods). The format is found from the bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wordlist/cells.h"
#include "wordlist/unicode.h"

namespace wordlist {

enum class Format { Text, Xlsx, Ods, Xls };  // an .xls is only recognised, to be refused

struct Table {
    Format format = Format::Text;
    Encoding encoding = Encoding::Utf8;  // of text
    char separator = ',';                // of text
    std::string sheetName;               // of a workbook: the sheet read, UTF-8
    std::vector<std::string> sheetNames; // of a workbook: all, in its order
    bool nec = false;                    // code page 932 with NEC-selected IBM codes
    std::vector<Row> rows;               // in order, blank rows left out
    // Why the file could not be read, UTF-8; both empty when it was.
    std::string errorJa;
    std::string errorEn;
};

// The first sheet of a workbook, or the one named.
Table ReadTable(std::string_view bytes, const std::string& sheetName = {});

// The column's letters, as the spreadsheet shows them: 0 -> "A", 26 -> "AA".
std::string ColumnName(std::size_t column);

// ".xlsx", "CSV", ... for the report.
const char* FormatName(Format format);

}  // namespace wordlist
