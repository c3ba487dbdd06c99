// The resource script names the version record's values through
// res/version.h; read both as text and check that every field of the record
// ends up with the value it must have.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "formats.h"
#include "res/version.h"

namespace {

// Collects the header's object-like macros one line at a time. A name must be followed by blanks
// and then its value, so an include guard without a value or a macro with parameters is not taken.
// Conditionals are not evaluated, and a later definition of a name replaces an earlier one.
std::map<std::string, std::string> Defines(const std::string& header)
{
    std::map<std::string, std::string> defines;
    const std::regex define(R"re(^\s*#\s*define\s+(\w+)\s+(.*?)\s*$)re");
    std::istringstream lines(header);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, m, define))
            defines[m[1]] = m[2];
    }
    return defines;
}

std::string Trim(const std::string& text)
{
    // For "  a b " first is 2 and last is 4, so three characters are kept. Text of blanks alone
    // leaves first at npos and must give "" before the subtraction is used.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// A value of the script as the preprocessor would leave it: macros replaced
// (also inside lists like "1, 0, 0, 1"), quotes removed, lists joined by ",".
std::string Resolve(std::string value, const std::map<std::string, std::string>& defines, int depth = 0)
{
    value = Trim(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    // Parts are resolved one by one, which also trims them: "1, 0, 0, 1" becomes "1,0,0,1".
    if (value.find(',') != std::string::npos) {
        std::string joined;
        std::istringstream parts(value);
        for (std::string part; std::getline(parts, part, ',');)
            joined += (joined.empty() ? "" : ",") + Resolve(part, defines, depth + 1);
        return joined;
    }
    // The whole value must be a macro's name to be replaced. The depth limit ends a macro that
    // leads back to itself; the name reached by then is returned as it is.
    const auto it = defines.find(value);
    if (it != defines.end() && depth < 8)
        return Resolve(it->second, defines, depth + 1);
    return value;
}

struct Script {
    std::map<std::string, std::string> fixed;   // FILEVERSION, PRODUCTVERSION, FILETYPE
    std::string block;                          // the StringFileInfo block's name
    std::map<std::string, std::string> values;  // VALUE "key", value
};

// Reads the script line by line from the first VERSIONINFO on, matching one statement per line,
// and stops at the END that closes the record.
Script ReadVersionInfo(const std::string& rc, const std::map<std::string, std::string>& defines)
{
    Script script;
    const std::size_t start = rc.find("VERSIONINFO");
    if (start == std::string::npos)
        throw std::runtime_error("no VERSIONINFO in the script");
    std::istringstream lines(rc.substr(start));
    const std::regex fixed(R"re(^\s*(FILEVERSION|PRODUCTVERSION|FILETYPE)\s+(.*?)\s*$)re");
    const std::regex block(R"re(^\s*BLOCK\s+(.*?)\s*$)re");
    // The key is captured without its quotes, the rest of the line after the first comma as one
    // value, so a Translation pair arrives here as a list.
    const std::regex value(R"re(^\s*VALUE\s+"(\w+)"\s*,\s*(.*?)\s*$)re");
    int depth = 0;
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        // The fixed fields stand before the first BEGIN, hence the check for depth 0.
        if (std::regex_match(line, m, fixed) && depth == 0) {
            script.fixed[m[1]] = Resolve(m[2], defines);
        } else if (std::regex_match(line, m, block)) {
            const std::string name = Resolve(m[1], defines);
            if (name != "StringFileInfo" && name != "VarFileInfo")
                script.block = name;
        } else if (std::regex_match(line, m, value)) {
            script.values[m[1]] = Resolve(m[2], defines);
        } else if (line.find("BEGIN") != std::string::npos) {
            // BEGIN and END are searched for anywhere in a line, so this has to come after the
            // VALUE and BLOCK matches; otherwise those letters inside a text would shift the
            // depth.
            ++depth;
        } else if (line.find("END") != std::string::npos && --depth == 0) {
            break;
        }
    }
    return script;
}

TEST(VersionRecord, ScriptAndHeaderAgree)
{
    const auto defines = Defines(ReadFile(YORVEX_SOURCE_DIR "/res/include/res/version.h"));
    const Script script = ReadVersionInfo(ReadFile(YORVEX_SOURCE_DIR "/res/yorvex.rc"), defines);

    EXPECT_EQ(script.fixed.at("FILEVERSION"), "1,0,0,1");
    EXPECT_EQ(script.fixed.at("PRODUCTVERSION"), "1,0,0,1");
    EXPECT_EQ(script.fixed.at("FILETYPE"), "VFT_APP");
    // The name is the language and the code page in hexadecimal: 0411, then 03a4, which is 932.
    EXPECT_EQ(script.block, "041103a4") << "Japanese, code page 932";

    const std::map<std::string, std::string> want = {
        {"CompanyName", YORVEX_COMPANY_NAME},
        {"FileDescription", YORVEX_FILE_DESCRIPTION},
        {"FileVersion", "1.0.0.1"},
        {"InternalName", "Yorvex.exe"},
        {"LegalCopyright", YORVEX_LEGAL_COPYRIGHT},
        {"OriginalFilename", "Yorvex.exe"},
        {"ProductName", YORVEX_PRODUCT_NAME},
        {"ProductVersion", "1.0.0.1"},
        {"Translation", "0x0411,932"},
    };
    // Comparing whole maps makes an extra VALUE in the script fail as well as a missing or
    // different one.
    EXPECT_EQ(script.values, want);
}

TEST(VersionRecord, HeaderValues)
{
    // The record's numbers agree with its texts, and no text is empty.
    EXPECT_STREQ(YORVEX_FILEVERSION_TEXT, "1.0.0.1");
    EXPECT_STREQ(YORVEX_PRODUCTVERSION_TEXT, "1.0.0.1");
    // The macro expands to a comma-separated list, which here becomes the array's initialiser.
    const int numbers[] = {YORVEX_FILEVERSION};
    const int product[] = {YORVEX_PRODUCTVERSION};
    const int parts[] = {YORVEX_VERSION_MAJOR, YORVEX_VERSION_MINOR, YORVEX_VERSION_PATCH, YORVEX_VERSION_BUILD};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(numbers[i], parts[i]) << i;
        EXPECT_EQ(product[i], parts[i]) << i;
    }
    EXPECT_EQ(YORVEX_VERSION_LANGUAGE, 0x0411);
    EXPECT_EQ(YORVEX_VERSION_CODEPAGE, 932);
    for (const char* text : {YORVEX_COMPANY_NAME, YORVEX_FILE_DESCRIPTION, YORVEX_LEGAL_COPYRIGHT,
                             YORVEX_PRODUCT_NAME, YORVEX_ABOUT_FIRST_LINE, YORVEX_ABOUT_SECOND_LINE})
        EXPECT_STRNE(text, "");
}

}  // namespace
