// Test helper: a reader for compiled Windows resources (.res files) and the
// templates, string tables and version records inside them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// A type or name: a number, or text (UTF-8 here) when it is not one.
struct ResId {
    int number = -1;
    std::string text;

    static ResId Of(int n) { return ResId{n, {}}; }
    bool operator==(const ResId&) const = default;
};

struct ResEntry {
    ResId type;
    ResId name;
    int language = 0;
    std::string data;
};

// Throws std::runtime_error when the file's headers do not add up.
std::vector<ResEntry> ReadRes(const std::string& bytes);
const ResEntry* FindRes(const std::vector<ResEntry>& entries, int type, int name);

struct DialogItem {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    std::string windowClass;  // "button", "edit", "static", ... in lower case
    std::string text;         // UTF-8, or "#n" for a resource number
};

std::ostream& operator<<(std::ostream& out, const DialogItem& item);

struct Dialog {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    std::string title;
    int pointSize = 0;
    int weight = 0;
    int italic = 0;
    int charset = 0;
    std::string typeface;
    std::vector<DialogItem> items;
};

// An extended dialog template (DIALOGEX).
Dialog ReadDialogEx(const std::string& data);

// The 16 strings of one string table block, UTF-8.
std::vector<std::string> ReadStringBlock(const std::string& data);

struct VersionInfo {
    std::uint32_t fileVersionMs = 0, fileVersionLs = 0;
    std::uint32_t productVersionMs = 0, productVersionLs = 0;
    std::uint32_t fileType = 0;
    std::map<std::string, std::map<std::string, std::string>> strings;  // block -> key -> value
    std::vector<std::uint32_t> translations;                            // language | code page << 16
};

VersionInfo ReadVersionInfo(const std::string& data);

std::string Utf16ToUtf8(const std::u16string& text);
