/*
 * Turns the bytes of a word list file into a table of rows, choosing the path by the leading
 * bytes. ReadTable refuses an old workbook at once, hands a ZIP archive to the reader for its
 * kind, and takes other bytes for text, which ReadText decodes and splits. The readers and error
 * helpers share one Table; a non-empty errorEn is the sign of failure ReadTable tests, so whatever
 * reports an error has to set it.
 */
#include "wordlist/table.h"

#include <algorithm>

#include "sheets.h"
#include "text/cp932.h"
#include "wordlist/csv.h"
#include "zip.h"

namespace wordlist {

namespace {

bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Code page 932 as some programs write it, with the NEC-selected IBM codes
// (rows 89 to 92, lead bytes ED and EE) where Windows writes the IBM ones:
// the same characters in the same order. Rewritten to those, they decode as
// Windows reads them, and are written in that form. True if any was found.
bool RewriteNecSelected(std::string& bytes)
{
    bool found = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (!IsLead(lead))
            continue;
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        // A lead without a valid trail is passed over alone, so the next byte is still tried as a
        // lead.
        if (!IsTrail(trail)) {
            continue;
        }
        if (lead == 0xED || lead == 0xEE) {
            // Each lead byte has 188 trail positions, 40 to FC without 7F, which is why trails
            // from 80 up subtract one more. ED 40 gives index 0 and EE 40 gives 188.
            const int index = (lead - 0xED) * 188 + (trail < 0x80 ? trail - 0x40 : trail - 0x41);
            int code = 0;
            if (index < 360) {
                // Index 0 becomes 28, so the code is FA5C; index 160 becomes 188, which carries
                // into the next lead byte as FB40.
                const int ibm = 28 + index;  // the IBM kanji begin at FA5C
                const int t = ibm % 188;
                code = (0xFA + ibm / 188) << 8 | (t < 63 ? 0x40 + t : 0x41 + t);
            } else if (index >= 362 && index <= 371) {
                code = 0xFA40 + (index - 362);  // small Roman numerals
            } else if (index == 372) {
                code = 0x81CA;  // the not sign
            } else if (index >= 373) {
                code = 0xFA55 + (index - 373);  // broken bar, quotes
            }
            // Indexes 360 and 361 match no case, so code stays 0 and their bytes are left as they
            // were.
            if (code != 0) {
                bytes[i] = static_cast<char>(code >> 8);
                bytes[i + 1] = static_cast<char>(code & 0xFF);
                found = true;
            }
        }
        // Steps over the trail byte, since a trail may itself lie in the lead range, as ED does,
        // and must not start a pair.
        ++i;
    }
    return found;
}

void ReadText(std::string_view bytes, Table& table)
{
    table.format = Format::Text;
    std::u32string text = Decode(bytes, table.encoding);
    if (table.encoding == Encoding::Cp932) {
        std::string copy(bytes);
        if (RewriteNecSelected(copy)) {
            table.nec = true;
            text = Decode(copy, table.encoding);
        }
    }
    const char32_t separator = FindSeparator(text);
    table.separator = static_cast<char>(separator);
    table.rows = SplitRows(text, separator);
}

bool IsBlankRow(const Row& row)
{
    // A row with an unclosed quote is kept even when its cells look empty, so the mark is not lost
    // with the blank rows.
    if (row.unclosedQuote)
        return false;
    for (const std::u32string& cell : row.cells)
        if (!Trim(cell).empty())
            return false;
    return true;
}

}  // namespace

void PutCell(Row& row, std::size_t column, std::u32string text)
{
    // Checked before the resize, so a huge column number cannot make the row grow without limit;
    // the text is dropped.
    if (column >= kMaxColumns)
        return;
    // The row only grows: cells may come in any order, and a second text for a column replaces the
    // first.
    if (row.cells.size() <= column)
        row.cells.resize(column + 1);
    row.cells[column] = std::move(text);
}

void NoSuchSheet(const std::string& sheetName, Table& table)
{
    std::string names;
    for (const std::string& name : table.sheetNames)
        names += (names.empty() ? "「" : "」「") + name;
    if (!names.empty())
        names += "」";
    if (sheetName.empty()) {
        table.errorJa = "ブックにシートがありません。";
        table.errorEn = "the workbook holds no sheet";
    } else {
        table.errorJa = "シート「" + sheetName + "」がありません。シート: " + names;
        table.errorEn = "there is no sheet \"" + sheetName + "\"; the sheets are " + names;
    }
}

void TooBig(Table& table)
{
    table.rows.clear();
    table.errorJa = "表が大きすぎます (100 万個より多いセル)。";
    table.errorEn = "the sheet is too big (more than a million cells)";
}

void Damaged(const char* part, Table& table)
{
    table.rows.clear();
    table.errorJa = std::string("ファイルが壊れています (") + part + " が読めません)。表計算ソフトで開いて保存し直してください。";
    table.errorEn = std::string("the file is damaged (cannot read ") + part + "); open it in the spreadsheet program and save it again";
}

Table ReadTable(std::string_view bytes, const std::string& sheetName)
{
    Table table;
    if (bytes.substr(0, 8) == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") {
        // Excel keeps a workbook with a password in the same container.
        table.format = Format::Xls;
        table.errorJa = "Excel 97-2003 ブック (.xls) は読めません。Excel で「名前を付けて保存」から「Excel ブック (.xlsx)」"
                        "か「CSV UTF-8 (コンマ区切り)」を選んで保存し直してください (パスワード付きのブックなら、"
                        "パスワードを外して保存してください)。";
        table.errorEn = "an Excel 97-2003 workbook (.xls) cannot be read: in Excel choose Save As, "
                        "\"Excel Workbook (.xlsx)\" or \"CSV UTF-8 (Comma delimited)\", and convert that file "
                        "(a workbook with a password: save it without one)";
        return table;
    }
    if (bytes.substr(0, 4) == "PK\x03\x04") {
        ZipArchive zip(bytes);
        std::string entry;
        if (!zip.IsOpen()) {
            Damaged("ZIP", table);
            table.format = Format::Xlsx;
            return table;
        }
        // Only a missing entry rules out Excel; one that is present but unreadable still goes to
        // ReadXlsx, not to the message about a foreign archive.
        if (zip.Read("xl/workbook.xml", entry) != ZipArchive::Entry::Missing) {
            ReadXlsx(zip, sheetName, table);
        } else if (zip.Read("mimetype", entry) == ZipArchive::Entry::Read &&
                   entry.rfind("application/vnd.oasis.opendocument.spreadsheet", 0) == 0) {
            ReadOds(zip, sheetName, table);
        } else {
            table.format = Format::Xlsx;
            table.errorJa = "ZIP ファイルですが、Excel (.xlsx) や OpenDocument (.ods) の表ではありません。";
            table.errorEn = "a ZIP archive, but no Excel (.xlsx) or OpenDocument (.ods) spreadsheet";
        }
        if (!table.errorEn.empty())
            return table;
        // Puts rows in sheet order whatever order the reader delivered; rows with the same number
        // keep the order they came in.
        std::stable_sort(table.rows.begin(), table.rows.end(),
                         [](const Row& a, const Row& b) { return a.number < b.number; });
    } else {
        ReadText(bytes, table);
    }
    std::erase_if(table.rows, IsBlankRow);
    return table;
}

std::string ColumnName(std::size_t column)
{
    std::string name;
    // Letters count from 1 with no zero digit, hence the n - 1 in both steps: column 25 gives Z,
    // while column 26 starts at n = 27, gives A, leaves n = 1 and ends as AA.
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

const char* FormatName(Format format)
{
    switch (format) {
    case Format::Text: return "CSV";
    case Format::Xlsx: return "Excel (.xlsx)";
    case Format::Ods: return "OpenDocument (.ods)";
    case Format::Xls: return "Excel 97-2003 (.xls)";
    }
    return "?";
}

}  // namespace wordlist
