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
// A sheet holds at most this many cells, counting the empty ones before a
// cell in its row: more than any teacher's list, as only a forged file has.
inline constexpr long kMaxCells = 1L << 20;
void TooBig(Table& table);

// Adds a cell's text at its column, filling the columns before it.
void PutCell(Row& row, std::size_t column, std::u32string text);

}  // namespace wordlist
