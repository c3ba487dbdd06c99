// A teacher's spreadsheet read into the records of a word list: word, kind
// and meaning in code page 932, each one token the game's loader reads back
// as it was written.
//
// The sheet is CSV or tab-separated text in any encoding spreadsheets
// write, an Excel workbook (.xlsx) or an OpenDocument spreadsheet (.ods).
// Its columns are found by their header (単語, 意味, 品詞, word, meaning,
// kind, ...) in any order, or without one from what the cells hold. Rows that
// cannot become a record are reported with their row and left out; the
// others are kept. One word on several rows becomes one record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wordlist/table.h"
#include "wordlist/unicode.h"

namespace wordlist {

// The kind written for a row that gives none: the game never reads a kind.
inline constexpr char kDefaultKind[] = "-";

struct Message {
    enum class Level { Note, Warning, Rejected };
    int line;  // the spreadsheet's row, from 1; 0 for the file as a whole
    Level level;
    std::string ja;  // UTF-8
    std::string en;
    // A note or warning said once for several rows: all of them, in order
    // (line is the first). Empty for a message of one row.
    std::vector<int> rows;
    std::string column;  // the column's letters when it is about one cell
    std::string cell;    // that cell's text, UTF-8
};

// One record, code page 932 bytes; no token holds white space, and the kind
// never begins with '='.
struct Record {
    std::string word;
    std::string kind;
    std::string meaning;
    int line;  // the spreadsheet's row of its first meaning
};

struct Sheet {
    Format format = Format::Text;
    Encoding encoding = Encoding::Utf8;
    char separator = ',';
    std::string sheetName;  // of a workbook, UTF-8
    bool header = false;
    std::vector<Record> records;  // in the sheet's order
    std::vector<Message> messages;
    int rejected = 0;  // rows left out
};

// The sheet of a file's bytes: the first of a workbook, or the one named.
Sheet ReadSheet(std::string_view bytes, const std::string& sheetName = {});

// The records of rows already read.
Sheet ReadSheet(const Table& table);

// A message as two lines of text, Japanese then English, ending in "\n".
std::string MessageText(const Message& message);

}  // namespace wordlist
