// The readers of workbooks, each in a file of its own: a sheet's rows of
// cells from the archive, or false with the reason.
#pragma once

#include "wordlist/table.h"
#include "zip.h"

namespace wordlist {

bool ReadXlsx(ZipArchive& zip, const std::string& sheetName, Table& table);
bool ReadOds(ZipArchive& zip, const std::string& sheetName, Table& table);

// What both readers say when the archive holds no sheet of that name.
void NoSuchSheet(const std::string& sheetName, Table& table);
// What both say of a damaged archive or document.
void Damaged(const char* part, Table& table);

// Rows hold at most this many columns, as the office suites do.
inline constexpr std::size_t kMaxColumns = 16384;
inline constexpr int kMaxRows = 1048576;

// Adds a cell's text at its column, filling the columns before it.
void PutCell(Row& row, std::size_t column, std::u32string text);

}  // namespace wordlist
