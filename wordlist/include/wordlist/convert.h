// One conversion of yorvex-wordlist, from the command line's words to the
// written list: what a window or the console program shows, and the exit
// status. The file operations are passed in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wordlist/files.h"
#include "wordlist/sheet.h"
#include "wordlist/wordlist.h"

namespace wordlist {

struct Options {
    std::filesystem::path sheet;
    std::optional<std::filesystem::path> output;  // else aaa.dat beside the sheet
    bool force = false;                           // replace a file that is there
    bool withShipped = false;
    std::optional<std::filesystem::path> shipped;  // else the installed list
    bool help = false;
    std::string sheetName;  // of a workbook, UTF-8; else its first sheet
};

// The exit status.
enum class Status { Written = 0, WrittenWithRejects = 1, NothingWritten = 2 };

// A piece of text to show, UTF-8, ending in "\n"; errors go to standard
// error, the rest to standard output.
struct Line {
    enum class Stream { Out, Err };
    Stream stream;
    std::string text;
};

struct Conversion {
    Status status = Status::NothingWritten;
    std::vector<Line> lines;         // everything to show, in order
    std::vector<Message> messages;   // the sheet's, also among lines
    std::optional<Summary> summary;  // once the list was written and read back
    std::filesystem::path output;    // the list, once written
};

// The command line without the program's name; file names in UTF-8.
// Returns false with the error among result's lines.
bool ParseArguments(const std::vector<std::string>& args, Options& options, Conversion& result);

// Reads the sheet, writes the list to a temporary file, reads it back as the
// game does and only then puts it in place. Whatever fails leaves every
// file as it was.
Conversion Convert(const Options& options, Files& files);

// The whole program: the arguments parsed, the help or the conversion.
Conversion Run(const std::vector<std::string>& args, Files& files);

// A file name as the messages show it, UTF-8.
std::string Shown(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& text);

}  // namespace wordlist
