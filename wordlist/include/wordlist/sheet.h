// A teacher's spreadsheet, saved as CSV or tab-separated text, read into the
// records of a word list: word, kind and meaning in code page 932, each one
// token the game's loader reads back as it was written.
//
// Rows are "word, meaning[, kind]", with an optional header row. The
// encoding is found from the bytes: UTF-8 with or without a byte-order mark,
// UTF-16 LE or BE with one, else code page 932. Rows that cannot become a
// record are reported with their line and left out; the others are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wordlist/unicode.h"

namespace wordlist {

// The kind written for a row that gives none: the game never reads a kind.
inline constexpr char kDefaultKind[] = "-";

struct Message {
    enum class Level { Note, Warning, Rejected };
    int line;  // of the sheet, from 1; 0 for the file as a whole
    Level level;
    std::string ja;  // UTF-8
    std::string en;
};

// One record, code page 932 bytes; no token holds white space, and the kind
// never begins with '='.
struct Record {
    std::string word;
    std::string kind;
    std::string meaning;
    int line;
};

struct Sheet {
    Encoding encoding = Encoding::Utf8;
    char separator = ',';
    bool header = false;
    std::vector<Record> records;  // in the sheet's order
    std::vector<Message> messages;
    int rejected = 0;  // rows left out
};

Sheet ReadSheet(std::string_view bytes);

// A message as two lines of text, Japanese then English, ending in "\n".
std::string MessageText(const Message& message);

}  // namespace wordlist
