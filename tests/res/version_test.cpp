// The version is written down once, in project() of the top CMakeLists.txt;
// CMake makes res/version.h and the manifest from it. Read the sources as
// text and check that the header, the resource script's version record, the
// manifest and the About box's first line all carry that version.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "formats.h"
#include "res/version.h"

namespace {

// Reads a header line by line into a map from macro name to body. A macro defined twice keeps the
// last body, and one without a body, such as an include guard, normally doesn't match because the
// pattern wants blanks after the name. Bodies stay raw: quotes and nested macro names are left for
// Resolve to work out.
std::map<std::string, std::string> Defines(const std::string& header)
{
    std::map<std::string, std::string> defines;
    // The lazy middle group together with the trailing \s* keeps blanks at the line's end out of
    // the body.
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
    // Text that is empty or all blanks gives npos here, and the return then yields "" without
    // calling substr, which would throw for that position.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// A value of the script as the preprocessor would leave it: macros replaced
// (also inside lists like "1, 0, 0, 1"), quotes removed, lists joined by ",".
std::string Resolve(std::string value, const std::map<std::string, std::string>& defines, int depth = 0)
{
    // Pieces cut from a list keep the blank after their comma, and a name with a blank in front
    // would miss the lookup in defines.
    value = Trim(value);
    // Quotes are tested before commas, so a quoted text that has a comma in it stays whole instead
    // of being split and joined again without its blanks.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    // Each piece is resolved by itself, so "1, 0, 0, 1" becomes "1,0,0,1", and a list that names
    // macros gets their values in the same form.
    if (value.find(',') != std::string::npos) {
        std::string joined;
        std::istringstream parts(value);
        for (std::string part; std::getline(parts, part, ',');)
            joined += (joined.empty() ? "" : ",") + Resolve(part, defines, depth + 1);
        return joined;
    }
    const auto it = defines.find(value);
    // The depth limit ends the recursion for a macro that leads back to itself; at depth 8 the
    // name is returned as it stands. Names the header doesn't define, such as VFT_APP, and plain
    // numbers also come back unchanged.
    if (it != defines.end() && depth < 8)
        return Resolve(it->second, defines, depth + 1);
    return value;
}

// The version record as the script's text gives it, with every value already passed through
// Resolve. Keys that occur twice keep the last value.
struct Script {
    std::map<std::string, std::string> fixed;   // FILEVERSION, PRODUCTVERSION, FILETYPE
    std::string block;                          // the StringFileInfo block's name
    std::map<std::string, std::string> values;  // VALUE "key", value
};

// Walks the script's lines from the first VERSIONINFO to the END that closes the record. The
// defines must come from the header the script is to be read with, since the values are resolved
// while reading.
Script ReadVersionInfo(const std::string& rc, const std::map<std::string, std::string>& defines)
{
    Script script;
    const std::size_t start = rc.find("VERSIONINFO");
    // Throwing fails the calling test with a clear reason, where an empty Script would only show
    // up as missing keys.
    if (start == std::string::npos)
        throw std::runtime_error("no VERSIONINFO in the script");
    std::istringstream lines(rc.substr(start));
    const std::regex fixed(R"re(^\s*(FILEVERSION|PRODUCTVERSION|FILETYPE)\s+(.*?)\s*$)re");
    const std::regex block(R"re(^\s*BLOCK\s+(.*?)\s*$)re");
    const std::regex value(R"re(^\s*VALUE\s+"(\w+)"\s*,\s*(.*?)\s*$)re");
    // Counts open BEGINs. The fixed fields stand before the first BEGIN, so they are taken only at
    // depth 0.
    int depth = 0;
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, m, fixed) && depth == 0) {
            script.fixed[m[1]] = Resolve(m[2], defines);
        } else if (std::regex_match(line, m, block)) {
            // The name is resolved first because it is quoted in the script, and the comparison
            // below needs it without quotes.
            const std::string name = Resolve(m[1], defines);
            // The two containers are passed over, which leaves the block nested inside them, such
            // as 041103a4. With several of those the last would win.
            if (name != "StringFileInfo" && name != "VarFileInfo")
                script.block = name;
        } else if (std::regex_match(line, m, value)) {
            // VALUE lines are matched before BEGIN and END are looked for, so a text that happens
            // to contain either word doesn't disturb the depth.
            script.values[m[1]] = Resolve(m[2], defines);
        } else if (line.find("BEGIN") != std::string::npos) {
            ++depth;
        } else if (line.find("END") != std::string::npos && --depth == 0) {
            break;
        }
    }
    return script;
}

// The version as project() in the top CMakeLists.txt gives it, and its
// four numbers.
struct ProjectVersion {
    std::string text;
    int parts[4] = {};
};

// Takes the version from the text of CMakeLists.txt, independent of anything CMake generated, so
// the tests have something to hold the generated files against.
ProjectVersion ReadProjectVersion()
{
    // The matches in m point into this string, so it has to outlive them.
    const std::string lists = ReadFile(YORVEX_SOURCE_DIR "/CMakeLists.txt");
    // The class at the end requires a blank or a closing parenthesis after the fourth number, so a
    // version with five parts is refused rather than cut short.
    const std::regex project(R"re(project\(\s*Yorvex\s+VERSION\s+(\d+)\.(\d+)\.(\d+)\.(\d+)[\s)])re");
    std::smatch m;
    if (!std::regex_search(lists, m, project))
        throw std::runtime_error("no project(Yorvex VERSION a.b.c.d ...) in CMakeLists.txt");
    ProjectVersion version;
    version.text = m[1].str() + "." + m[2].str() + "." + m[3].str() + "." + m[4].str();
    for (int i = 0; i < 4; ++i)
        version.parts[i] = std::stoi(m[i + 1].str());
    return version;
}

TEST(VersionRecord, ScriptAndHeaderAgree)
{
    const ProjectVersion version = ReadProjectVersion();
    const auto defines = Defines(ReadFile(YORVEX_VERSION_HEADER));
    const Script script = ReadVersionInfo(ReadFile(YORVEX_SOURCE_DIR "/res/yorvex.rc"), defines);

    std::string numbers = version.text;
    std::replace(numbers.begin(), numbers.end(), '.', ',');
    EXPECT_EQ(script.fixed.at("FILEVERSION"), numbers);
    EXPECT_EQ(script.fixed.at("PRODUCTVERSION"), numbers);
    EXPECT_EQ(script.fixed.at("FILETYPE"), "VFT_APP");
    EXPECT_EQ(script.block, "041103a4") << "Japanese, code page 932";

    // The whole map is compared, so a VALUE added to the script fails as well as one missing or
    // changed. Translation is an unquoted list in the script and therefore arrives joined by a
    // bare comma.
    const std::map<std::string, std::string> want = {
        {"CompanyName", YORVEX_COMPANY_NAME},
        {"FileDescription", YORVEX_FILE_DESCRIPTION},
        {"FileVersion", version.text},
        {"InternalName", "Yorvex.exe"},
        {"LegalCopyright", YORVEX_LEGAL_COPYRIGHT},
        {"OriginalFilename", "Yorvex.exe"},
        {"ProductName", YORVEX_PRODUCT_NAME},
        {"ProductVersion", version.text},
        {"Translation", "0x0411,932"},
    };
    EXPECT_EQ(script.values, want);
}

// A template that takes the wrong part of the version (the patch for the
// minor, the text of another field) shows here, whatever the version is.
TEST(VersionRecord, HeaderManifestAndAboutBoxCarryTheProjectsVersion)
{
    const ProjectVersion version = ReadProjectVersion();
    EXPECT_EQ(YORVEX_FILEVERSION_TEXT, version.text);
    EXPECT_EQ(YORVEX_PRODUCTVERSION_TEXT, version.text);
    // The macro expands to a bare list of numbers, which is what lets it serve both as an
    // initializer here and as the script's FILEVERSION.
    const int numbers[] = {YORVEX_FILEVERSION};
    const int product[] = {YORVEX_PRODUCTVERSION};
    const int parts[] = {YORVEX_VERSION_MAJOR, YORVEX_VERSION_MINOR, YORVEX_VERSION_PATCH, YORVEX_VERSION_BUILD};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(numbers[i], version.parts[i]);
        EXPECT_EQ(product[i], version.parts[i]);
        EXPECT_EQ(parts[i], version.parts[i]);
    }
    EXPECT_EQ(YORVEX_ABOUT_FIRST_LINE,
              "Yorvex Version " + std::to_string(version.parts[0]) + "." + std::to_string(version.parts[1]));

    const std::string manifest = ReadFile(YORVEX_MANIFEST);
    // The version group accepts any text, so a wrong version still matches and is reported by the
    // comparison below.
    const std::regex identity(R"re(<assemblyIdentity type="win32" name="Yorvex.Mojitsugi" version="([^"]*)")re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(manifest, m, identity)) << manifest;
    EXPECT_EQ(m[1].str(), version.text);
    EXPECT_NE(manifest.find("<description>" YORVEX_FILE_DESCRIPTION "</description>"), std::string::npos);
    EXPECT_EQ(manifest.find('@'), std::string::npos) << "a value the template names and CMake did not fill in";
}

// What configure_file(@ONLY) makes of a template: every @NAME@ replaced.
std::string Configure(std::string text, const std::map<std::string, std::string>& values)
{
    // The mark includes the closing @, so PROJECT_VERSION can't match the beginning of
    // @PROJECT_VERSION_MAJOR@, and the order of the map doesn't matter.
    for (const auto& [name, value] : values) {
        const std::string mark = "@" + name + "@";
        // The search goes on behind the inserted value, so a value that contained its own mark
        // could not loop forever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// With the version 1.0.0.1 a template that swaps the minor and the patch, or
// the major and the build, would still read right; a version whose parts all
// differ shows it.
TEST(VersionRecord, TemplatesPutEachPartOfTheVersionInItsPlace)
{
    const std::map<std::string, std::string> values = {
        {"PROJECT_VERSION", "2.3.4.5"},    {"PROJECT_VERSION_MAJOR", "2"}, {"PROJECT_VERSION_MINOR", "3"},
        {"PROJECT_VERSION_PATCH", "4"},    {"PROJECT_VERSION_TWEAK", "5"}, {"YORVEX_COMPANY_NAME", "C"},
        {"YORVEX_FILE_DESCRIPTION", "D"}, {"YORVEX_LEGAL_COPYRIGHT", "L"}, {"YORVEX_PRODUCT_NAME", "P"},
    };
    const std::string header = Configure(ReadFile(YORVEX_SOURCE_DIR "/res/version.h.in"), values);
    // An @ left over means the template uses a name that is not in the map above. It stops the
    // test here, before half-filled text is parsed.
    ASSERT_EQ(header.find('@'), std::string::npos) << header;
    const auto defines = Defines(header);
    const Script script = ReadVersionInfo(ReadFile(YORVEX_SOURCE_DIR "/res/yorvex.rc"), defines);
    EXPECT_EQ(script.fixed.at("FILEVERSION"), "2,3,4,5");
    EXPECT_EQ(script.fixed.at("PRODUCTVERSION"), "2,3,4,5");
    EXPECT_EQ(script.values.at("FileVersion"), "2.3.4.5");
    EXPECT_EQ(script.values.at("ProductVersion"), "2.3.4.5");
    EXPECT_EQ(script.values.at("CompanyName"), "C");
    EXPECT_EQ(script.values.at("FileDescription"), "D");
    EXPECT_EQ(script.values.at("LegalCopyright"), "L");
    EXPECT_EQ(script.values.at("ProductName"), "P");
    const char* const parts[] = {"YORVEX_VERSION_MAJOR", "YORVEX_VERSION_MINOR", "YORVEX_VERSION_PATCH",
                                 "YORVEX_VERSION_BUILD"};
    // The parts are 2, 3, 4 and 5 in order, so index i must resolve to i + 2; the build number is
    // the one CMake calls TWEAK.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Resolve(parts[i], defines), std::to_string(i + 2)) << parts[i];
    EXPECT_EQ(Resolve("YORVEX_ABOUT_FIRST_LINE", defines), "Yorvex Version 2.3");

    const std::string manifest = Configure(ReadFile(YORVEX_SOURCE_DIR "/res/yorvex.manifest.in"), values);
    EXPECT_NE(manifest.find("name=\"Yorvex.Mojitsugi\" version=\"2.3.4.5\""), std::string::npos);
    EXPECT_NE(manifest.find("<description>D</description>"), std::string::npos);
    EXPECT_EQ(manifest.find('@'), std::string::npos);

    const std::string packaging = Configure(ReadFile(YORVEX_SOURCE_DIR "/packaging/windows/version.sh.in"), values);
    // The newlines on both sides demand that the assignment fills a line of its own.
    EXPECT_NE(packaging.find("\nversion='2.3.4.5'\n"), std::string::npos) << packaging;
    EXPECT_NE(packaging.find("\ncompany='C'\n"), std::string::npos) << packaging;
    EXPECT_NE(packaging.find("\nproduct='P'\n"), std::string::npos) << packaging;
    EXPECT_NE(packaging.find("\ncopyright='L'\n"), std::string::npos) << packaging;
}

// The record's texts go into a script saved in code page 932 and into the
// installer's own record: only printable ASCII reads the same in both.
TEST(VersionRecord, TextsArePrintableAscii)
{
    for (const std::string text : {YORVEX_COMPANY_NAME, YORVEX_FILE_DESCRIPTION, YORVEX_LEGAL_COPYRIGHT,
                                   YORVEX_PRODUCT_NAME, YORVEX_ABOUT_FIRST_LINE, YORVEX_ABOUT_SECOND_LINE}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(text.empty());
        // The range runs from space to tilde. Bytes of 0x80 and above fail whether char is signed,
        // being negative then, or unsigned.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }));
        EXPECT_EQ(text.find('"'), std::string::npos);
        EXPECT_EQ(text.find('\''), std::string::npos) << "tools/build-windows.sh reads them in single quotes";
    }
}

}  // namespace
