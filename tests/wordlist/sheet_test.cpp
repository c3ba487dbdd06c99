// The teacher's sheet read into records: each encoding, quoting, a header
// or none, and every kind of row that cannot become a record; then the
// written list read back by the game's own loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "testing/cp932.h"
#include "testing/zip.h"
#include "wordlist/sheet.h"
#include "wordlist/wordlist.h"

namespace {

using wordlist::Encoding;
using Level = wordlist::Message::Level;

// UTF-8 test text as UTF-16 with its byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian)
{
    // The text is decoded to whole code points before any UTF-16 unit is written, because a
    // character above U+FFFF needs two units that can only be worked out from its full value. The
    // input must be well-formed UTF-8: no byte is checked, and a sequence cut off at the end would
    // read past the string.
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length of the sequence. For "あ", bytes E3 81 82, 0xE3 lies
        // below 0xF0 but not below 0xE0, so n is 3.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The shift leaves just the payload bits of the lead byte: mask 0x1F for n = 2, 0x0F for
        // 3, 0x07 for 4. Each later byte then adds six bits, so E3 81 82 goes from 0x3 to 0xC1 to
        // 0x3042.
        char32_t ch = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            ch = ch << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text += ch;
        i += n;
    }
    // The mark is the code unit FEFF in the chosen byte order, and it must come first: tests that
    // append a second piece made by this function have to strip these two bytes from it.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](char32_t u) {
        // The value must fit in 16 bits, or the high byte would lose its upper part; the loop
        // below splits larger characters before it calls this.
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    for (char32_t ch : text) {
        if (ch >= 0x10000) {
            // A surrogate pair carries the value less 0x10000 in two halves of ten bits. U+1F600
            // gives 0xF600: the upper bits are 0x3D and make D83D, the lower ones are 0x200 and
            // make DE00.
            unit(0xD800 + ((ch - 0x10000) >> 10));
            unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
        } else {
            unit(ch);
        }
    }
    return out;
}

// A record as "word kind meaning", UTF-8.
std::vector<std::string> Records(const wordlist::Sheet& sheet)
{
    // The kind and the meaning are held in code page 932 and are turned to UTF-8 here so that they
    // compare with the literals of this source; the word is plain ASCII letters and needs no
    // conversion. A row without a kind shows "-", which comes from the record and is not added
    // here.
    std::vector<std::string> out;
    for (const wordlist::Record& r : sheet.records)
        out.push_back(r.word + " " + Utf8(r.kind) + " " + Utf8(r.meaning));
    return out;
}

// A message as "line level: English", enough to tell what was found where.
std::vector<std::string> Messages(const wordlist::Sheet& sheet)
{
    std::vector<std::string> out;
    for (const wordlist::Message& m : sheet.messages) {
        // Whatever is neither a note nor a warning prints as "rejected".
        const char* level = m.level == Level::Note ? "note" : m.level == Level::Warning ? "warning" : "rejected";
        std::string rows;
        // The first row opens the bracket and the later ones follow a comma; the closing bracket
        // is added when the line is put together. Rows 1 and 2 give " (rows 1, 2" here and " (rows
        // 1, 2)" in the result.
        for (int row : m.rows)
            rows += (rows.empty() ? " (rows " : ", ") + std::to_string(row);
        // The column decides whether a cell is shown, not the cell's own text, so an empty cell
        // still appears, as in: 1 rejected A "": no word.
        out.push_back(std::to_string(m.line) + " " + level + (rows.empty() ? "" : rows + ")") +
                      (m.column.empty() ? "" : " " + m.column + " \"" + m.cell + "\"") + ": " + m.en);
    }
    return out;
}

// One input and all that must come out of it. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must be unique within its suite. The bytes are a
// std::string because UTF-16 input holds NUL bytes.
struct SheetCase {
    const char* name;
    std::string bytes;
    Encoding encoding;
    std::vector<std::string> records;
    std::vector<std::string> messages;
};

// No state is kept between cases; the suites instantiated below differ only in their data and
// share the one test body.
class SheetTest : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetTest, GivesTheRecordsAndTheMessages)
{
    // No case may have a "?" in its meaning, since the last check takes any as a lost character.
    // Searching the code page 932 bytes directly works because 0x3F is never the second byte of a
    // two-byte character there.
    const SheetCase& c = GetParam();
    // Only the bytes are passed in, so the encoding, the separator and the columns all have to be
    // found from the content.
    const wordlist::Sheet sheet = wordlist::ReadSheet(c.bytes);
    EXPECT_EQ(sheet.encoding, c.encoding);
    EXPECT_EQ(Records(sheet), c.records);
    EXPECT_EQ(Messages(sheet), c.messages);
    // The messages are counted again on their own, so the sheet's total cannot drift from what is
    // reported. Each rejected row has its own message, while notes and warnings leave the total
    // alone.
    int rejected = 0;
    for (const wordlist::Message& m : sheet.messages)
        rejected += m.level == Level::Rejected;
    EXPECT_EQ(sheet.rejected, rejected);
    // Never a silent "?" for a character without a code.
    for (const wordlist::Record& r : sheet.records)
        EXPECT_EQ(r.meaning.find('?'), std::string::npos) << r.word;
}

// The ending of a message that rejects a single row. Rejections of a whole file do not carry it.
// It is a std::string, not a character array, so that it can be added to a literal with +.
const std::string kLeftOut = "; row left out.";
// This fits only a header in row 1; where a title stands above the header, the case spells out the
// note with row 2.
const std::string kHeader = "1 note: read as a header row and skipped";


// The cells come in the order word, meaning, kind, but Records prints the kind before the meaning:
// "book,本,名詞" becomes "book 名詞 本". The code page 932 input has no mark at its start, so it must be
// told from UTF-8 by its bytes. Blank lines are passed over without a message, and a last line
// needs no line break.
INSTANTIATE_TEST_SUITE_P(
    Encodings, SheetTest,
    testing::Values(
        SheetCase{"utf8_lf_without_header", "apple,りんご\nbook,本,名詞\n", Encoding::Utf8,
                  {"apple - りんご", "book 名詞 本"}, {}},
        SheetCase{"utf8_bom_crlf_header", "\xEF\xBB\xBFword,meaning\r\napple,りんご\r\n", Encoding::Utf8WithBom,
                  {"apple - りんご"}, {"1 note: read as a header row and skipped"}},
        SheetCase{"utf16le_tab_separated_as_excel_unicode_text", Utf16("英単語\t意味\t品詞\r\ncat\tねこ\t名詞\r\n", false),
                  Encoding::Utf16Le, {"cat 名詞 ねこ"}, {"1 note: read as a header row and skipped"}},
        SheetCase{"utf16be", Utf16("dog,犬\n", true), Encoding::Utf16Be, {"dog - 犬"}, {}},
        SheetCase{"cp932_from_japanese_excel", Sjis("単語,意味\r\negg,卵\r\n"), Encoding::Cp932, {"egg - 卵"},
                  {"1 note: read as a header row and skipped"}},
        SheetCase{"no_final_line_break_and_blank_lines", "\n\napple,りんご\n\n\nbook,本", Encoding::Utf8,
                  {"apple - りんご", "book - 本"}, {}},
        SheetCase{"lone_cr_ends_a_line", "apple,りんご\rbook,本\r", Encoding::Utf8, {"apple - りんご", "book - 本"}, {}}),
    [](const testing::TestParamInfo<SheetCase>& p) { return std::string(p.param.name); });

// A doubled quote inside quotes stands for one quote, and a line break inside them becomes "、" in
// the meaning. A quote left open swallows the rest of the file, so "cup" is lost with "box" under
// one message for row 2, while "pen" above it is kept. Where a tab separates the cells, a comma is
// ordinary text and the space after it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Quoting, SheetTest,
    testing::Values(
        SheetCase{"comma_inside_quotes", "\"eat\",\"食べる、食事をする\",動詞\n", Encoding::Utf8,
                  {"eat 動詞 食べる、食事をする"}, {}},
        SheetCase{"doubled_quote", "say,\"「\"\"言う\"\"」\"\n", Encoding::Utf8, {"say - 「\"言う\"」"}, {}},
        // The line break inside the quotes stays in its cell: the next row
        // is row 2, as the spreadsheet shows it.
        SheetCase{"line_break_inside_quotes", "sea,\"海\r\n海洋\"\r\n1st,最初\r\n", Encoding::Utf8, {"sea - 海、海洋"},
                  {"2 rejected A \"1st\": the word holds a digit: check that a column of numbers is not taken for the words" + kLeftOut}},
        SheetCase{"quote_never_closed", "pen,ペン\nbox,\"箱\ncup,カップ\n", Encoding::Utf8, {"pen - ペン"},
                  {"2 rejected: a quote (\") is never closed, so the rest of the file became one field" + kLeftOut}},
        SheetCase{"tab_separated_meaning_with_comma", "tea\tお茶, 紅茶\n", Encoding::Utf8, {"tea - お茶,紅茶"}, {}}),
    [](const testing::TestParamInfo<SheetCase>& p) { return std::string(p.param.name); });

// The written list puts spaces between its fields, so a meaning or kind must not keep an ASCII
// space of its own. What replaces it depends on its neighbours: "、" between Japanese words, an
// ideographic space beside Latin letters, nothing next to marks and brackets, and "・" between two
// kinds. An ideographic space that was typed is no separator and stays.
INSTANTIATE_TEST_SUITE_P(
    Gaps, SheetTest,
    testing::Values(
        SheetCase{"between_japanese_words", "red,赤  赤い\n", Encoding::Utf8, {"red - 赤、赤い"}, {}},
        SheetCase{"beside_latin_letters", "cd,CD プレーヤー\n", Encoding::Utf8, {"cd - CD　プレーヤー"}, {}},
        SheetCase{"next_to_marks_and_brackets", "play,(スポーツを) する、 遊ぶ\n", Encoding::Utf8,
                  {"play - (スポーツを)する、遊ぶ"}, {}},
        SheetCase{"ideographic_space_typed_stays", "sun,太陽　日\n", Encoding::Utf8, {"sun - 太陽　日"}, {}},
        SheetCase{"spaces_around_fields_trimmed", "  cat , ねこ ,  名詞 \n", Encoding::Utf8, {"cat 名詞 ねこ"}, {}},
        SheetCase{"kind_words_joined", "run,走る,動詞 名詞\n", Encoding::Utf8, {"run 動詞・名詞 走る"}, {}}),
    [](const testing::TestParamInfo<SheetCase>& p) { return std::string(p.param.name); });

// Full-width letters are read as ASCII before the word is judged, so "ｐｅｎ２" fails for its digit
// alone. An exact repeat is a note, not a rejection. The lone 0x82 is a lead byte that the
// following carriage return cannot complete. The lone surrogate is put in between two encoded
// pieces: its length is given because the literal starts with a NUL, substr(2) drops the second
// piece's byte-order mark, and the message shows U+FFFD in its place.
INSTANTIATE_TEST_SUITE_P(
    BadRows, SheetTest,
    testing::Values(
        SheetCase{"space_in_word", "apple,りんご\nice cream,アイス\nbook,本\n", Encoding::Utf8,
                  {"apple - りんご", "book - 本"}, {"2 rejected A \"ice cream\": the word holds a space: the game plays one word at a time, so give one word or "
                   "remove the row" + kLeftOut}},
        SheetCase{"hyphen", "T-shirt,Tシャツ\n", Encoding::Utf8, {},
                  {"1 rejected A \"T-shirt\": the word holds a hyphen (-): the game's words are letters only, so give a word "
                   "without one or remove the row" + kLeftOut}},
        SheetCase{"apostrophe", "don't,しない\ndon’t,しない\n", Encoding::Utf8, {},
                  {"1 rejected A \"don't\": the word holds an apostrophe ('): the game's words are letters only, so give its "
                   "plain form (do for don't) or remove the row" + kLeftOut,
                   "2 rejected A \"don’t\": the word holds an apostrophe ('): the game's words are letters only, so give its "
                   "plain form (do for don't) or remove the row" + kLeftOut}},
        SheetCase{"digit", "4th,4番目\n", Encoding::Utf8, {}, {"1 rejected A \"4th\": the word holds a digit: check that a column of numbers is not taken for the words" + kLeftOut}},
        SheetCase{"accented_letter", "café,喫茶店\n", Encoding::Utf8, {},
                  {"1 rejected A \"café\": the word is not English letters a to z only: \"é\" (U+00E9)" + kLeftOut}},
        SheetCase{"fullwidth_digit", "ｐｅｎ２,ペン\n", Encoding::Utf8, {},
                  {"1 rejected A \"ｐｅｎ２\": the word holds a digit: check that a column of numbers is not taken for the words" + kLeftOut}},
        SheetCase{"no_word", ",りんご\n", Encoding::Utf8, {}, {"1 rejected A \"\": no word" + kLeftOut}},
        SheetCase{"no_meaning", "pen,\npencil\n", Encoding::Utf8, {},
                  {"1 rejected B \"\": no meaning" + kLeftOut, "2 rejected B \"\": no meaning" + kLeftOut}},
        SheetCase{"character_without_a_code", "euro,100 €\nsmile,笑顔😀\n", Encoding::Utf8, {},
                  {"1 rejected B \"100 €\": the meaning holds a character that code page 932 (Shift_JIS) cannot hold: \"€\" "
                   "(U+20AC)" + kLeftOut,
                   "2 rejected B \"笑顔😀\": the meaning holds a character that code page 932 (Shift_JIS) cannot hold: \"😀\" "
                   "(U+1F600)" + kLeftOut}},
        SheetCase{"kind_without_a_code", "pen,ペン,名詞€\n", Encoding::Utf8, {},
                  {"1 rejected C \"名詞€\": the kind holds a character that code page 932 (Shift_JIS) cannot hold: \"€\" "
                   "(U+20AC)" + kLeftOut}},
        // The line break is shown, so the message stays on its line.
        SheetCase{"line_break_in_a_quoted_cell", "pen,ペン\n\"ice\r\ncream\",アイス\n\"to\nday\",今日\n", Encoding::Utf8,
                  {"pen - ペン"},
                  {"2 rejected A \"ice↵cream\": the word holds a space: the game plays one word at a time, so give one word "
                   "or remove the row" + kLeftOut,
                   "3 rejected A \"to↵day\": the word holds a space: the game plays one word at a time, so give one word "
                   "or remove the row" + kLeftOut}},
        SheetCase{"same_word_and_meaning_twice", "cat,ねこ\ndog,犬\ncat,ねこ\n", Encoding::Utf8, {"cat - ねこ", "dog - 犬"},
                  {"3 note: the same word and meaning as an earlier row, so made one"}},
        SheetCase{"end_of_text_byte_in_meaning", "pen,ペン\x1A\n", Encoding::Utf8, {},
                  {"1 rejected B \"ペン\x1A\": the meaning holds a control character" + kLeftOut}},
        SheetCase{"cp932_lone_lead_byte", Sjis("egg,卵\r\n") + "ham,\x82\r\n", Encoding::Cp932, {"egg - 卵"},
                  {"2 rejected B \"\xF3\xB0\x82\x82\": the meaning holds bytes that are no character of code page 932 (Shift_JIS)" +
                   kLeftOut}},
        SheetCase{"utf16_lone_surrogate",
                  Utf16("ham,ハム\nxo,", false) + std::string("\x00\xD8", 2) + Utf16("\n", false).substr(2),
                  Encoding::Utf16Le, {"ham - ハム"},
                  {"2 rejected B \"\xEF\xBF\xBD\": the meaning holds a broken character (check the file's encoding)" + kLeftOut}}),
    [](const testing::TestParamInfo<SheetCase>& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Changes, SheetTest,
    testing::Values(
        SheetCase{"capitals_made_small", "Apple,りんご\nTOKYO,東京\n", Encoding::Utf8, {"apple - りんご", "tokyo - 東京"},
                  {"1 note (rows 1, 2): capital letters made small"}},
        // A kind beginning with "=" would make the loader take the next word
        // as a fourth token.
        SheetCase{"kind_beginning_with_equals", "went,行った,=動詞\nbe,ある,=\n", Encoding::Utf8,
                  {"went 動詞 行った", "be - ある"},
                  {"1 note (rows 1, 2): the \"=\" at the start of the kind was taken away"}},
        SheetCase{"numbered_without_header", "1,desk,机\n2,chair,いす\n", Encoding::Utf8, {"desk - 机", "chair - いす"},
                  {"0 note: no header, so the columns were found from their cells: the words in column B, the meanings "
                   "in column C",
                   "1 note (rows 1, 2): column A is not used"}},
        SheetCase{"extra_columns", "pen,ペン,名詞,p.12\n", Encoding::Utf8, {"pen 名詞 ペン"},
                  {"1 note: column D is not used"}}),
    [](const testing::TestParamInfo<SheetCase>& p) { return std::string(p.param.name); });

// The text stops inside its bracket, and each case adds its own column pairs and the closing
// bracket, such as "A, B; C, D)". It names 2 blocks, so it does not fit a sheet with more. An
// empty half of a row, like the one beside "fox", gives neither a record nor a message, and a
// rejected cell is named by its true column, D for the second block's word.
const std::string kBlocks =
    "1 note: the header names 2 blocks of word and meaning columns: the left block's rows were read top to bottom, "
    "then those of the block to its right (words, meanings: columns ";

// A list printed in two halves side by side: the left half's rows, then the
// right half's, each row and column as the spreadsheet numbers it.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SheetTest,
    testing::Values(
        SheetCase{"two_blocks", "単語,意味,単語,意味\ncat,ねこ,sun,太陽\ndog,犬,moon,月\nfox,きつね,,\n", Encoding::Utf8,
                  {"cat - ねこ", "dog - 犬", "fox - きつね", "sun - 太陽", "moon - 月"},
                  {kHeader, kBlocks + "A, B; C, D)"}},
        SheetCase{"error_in_the_right_block", "word,meaning,kind,word,meaning,kind\ncat,ねこ,名詞,,,\n,,,ice cream,アイス,名詞\n",
                  Encoding::Utf8, {"cat 名詞 ねこ"},
                  {kHeader, kBlocks + "A, B; D, E)",
                   "3 rejected D \"ice cream\": the word holds a space: the game plays one word at a time, so give one "
                   "word or remove the row" + kLeftOut}},
        SheetCase{"the_same_word_in_both_blocks", "単語,意味,単語,意味\nright,右,right,正しい\n", Encoding::Utf8,
                  {"right - 右、正しい"},
                  {kHeader, kBlocks + "A, B; C, D)",
                   "2 note: the same word as an earlier row, so its meaning was joined to that row's with \"、\""}},
        SheetCase{"no_clean_repetition", "単語,意味,単語,メモ\ncat,ねこ,sun,p.3\n", Encoding::Utf8, {"cat - ねこ"},
                  {kHeader,
                   "1 warning: columns left out, as they make no block of a word and a meaning column: C \"単語\"; check "
                   "the header",
                   "1 note: columns not used: D \"メモ\""}}),
    [](const testing::TestParamInfo<SheetCase>& p) { return std::string(p.param.name); });

// A long meaning is cut at a character boundary, never inside a character.
TEST(Sheet, ALongMeaningIsCutAtACharacterBoundary)
{
    // Each "あ" is three bytes in this UTF-8 input but two in the code page 932 record, so 300 of
    // them would need 600 bytes, well over the limit of 511.
    std::string meaning;
    for (int i = 0; i < 300; ++i)
        meaning += "あ";
    // The second row holds 3 * 255 = 765 bytes of UTF-8, which is 255 characters and 510 bytes
    // once converted. It fits, so only the first row may bring a warning.
    const wordlist::Sheet sheet = wordlist::ReadSheet("long,a" + meaning + "\nshort," + meaning.substr(0, 3 * 255) + "\n");
    // This must stop the test when it fails, because the checks below index both records.
    ASSERT_EQ(sheet.records.size(), 2u);
    EXPECT_EQ(sheet.records[0].meaning.size(), 511u);  // "a" and 255 two-byte characters
    EXPECT_EQ(sheet.records[0].meaning, Sjis("a" + meaning.substr(0, 3 * 255)));
    EXPECT_EQ(sheet.records[1].meaning.size(), 510u);
    ASSERT_EQ(Messages(sheet), std::vector<std::string>{"1 warning: the meaning is longer than 511 bytes (about 255 "
                                                        "Japanese characters) and was cut there"});
    // A meaning that was cut still makes a record, so the warning does not count as a rejection.
    EXPECT_EQ(sheet.rejected, 0);
}

// Every message names its line in Japanese and in English.
TEST(Sheet, MessagesReadInJapaneseThenEnglish)
{
    const wordlist::Sheet sheet = wordlist::ReadSheet("a b,x\n");
    ASSERT_EQ(sheet.messages.size(), 1u);
    // The whole text is compared, so the line breaks, the two-space indent of the English line and
    // the wording of both languages are fixed here. The other tests look mostly at the English
    // part through Messages.
    EXPECT_EQ(wordlist::MessageText(sheet.messages[0]),
              "1 行目 エラー (A 列「a b」): 単語に空白があります。しりとりは一語ずつなので、一語にするか、この行を消してください。"
              "この行は使いません。\n"
              "  row 1 error (column A, \"a b\"): the word holds a space: the game plays one word at a time, so give one "
              "word or remove the row; row left out.\n");
}

// --- Sheets saved by an office suite ---------------------------------------

std::string ReadData(const std::string& name)
{
    // YORVEX_SOURCE_DIR has to be a string literal set by the build, since it is joined to the
    // path at compile time. Binary mode keeps the bytes of the zip-based formats and the line
    // endings of the CSV files as they are on disk.
    std::ifstream file(YORVEX_SOURCE_DIR "/tests/wordlist/data/" + name, std::ios::binary);
    std::stringstream bytes;
    // A file that cannot be opened puts nothing in the stream, so the result is an empty string
    // and no error; FileTest checks for that before it reads the sheet.
    bytes << file.rdbuf();
    return bytes.str();
}

// One set of expectations serves three files, so a change to one of the three has to be made in
// the others too.
struct FileCase {
    const char* name;  // of tests/wordlist/data, without .csv, .xlsx or .ods
    std::vector<std::string> records;
    std::vector<std::string> messages;
};

class FileTest : public testing::TestWithParam<FileCase> {};

// Each sheet as CSV and as LibreOffice saved it in both formats: the same
// records and messages, rows numbered as the spreadsheet shows them.
TEST_P(FileTest, ConvertsAsTheTeacherMeant)
{
    const FileCase& c = GetParam();
    for (const char* extension : {".csv", ".xlsx", ".ods"}) {
        // The name is a plain character pointer, so one side of the + must be made a std::string.
        const std::string bytes = ReadData(c.name + std::string(extension));
        // Without this, a missing file would show up as a puzzling difference in the records. It
        // ends the test, so the extensions after it are not tried.
        ASSERT_FALSE(bytes.empty()) << extension;
        const wordlist::Sheet sheet = wordlist::ReadSheet(bytes);
        // The character after the dot picks the expected format: "c" is text, "x" is a workbook of
        // Excel's kind, and the remaining ".ods" falls to the last branch.
        EXPECT_EQ(sheet.format, extension[1] == 'c'   ? wordlist::Format::Text
                                : extension[1] == 'x' ? wordlist::Format::Xlsx
                                                      : wordlist::Format::Ods)
            << extension;
        EXPECT_EQ(Records(sheet), c.records) << extension;
        EXPECT_EQ(Messages(sheet), c.messages) << extension;
    }
}

// The names are file names and must match the data directory exactly. Row numbers follow the
// spreadsheet, not the lines of the CSV: in "multiline-above-error" the cell with a line break
// above does not shift the error from row 4. A note over several rows stands at its first one, so
// "(rows 2, 3)" comes before the note for row 3.
INSTANTIATE_TEST_SUITE_P(
    Sheets, FileTest,
    testing::Values(
        FileCase{"kind-between", {"dog 名詞 犬", "run 動詞 走る"}, {kHeader}},
        FileCase{"swapped", {"apple - りんご", "book - 本"}, {kHeader}},
        FileCase{"extra-columns", {"desk - 机", "chair - いす", "door - ドア"},
                 {kHeader, "1 note: columns not used: A \"番号\", B \"課\", E \"例文\""}},
        FileCase{"title-row", {"sun 名詞 太陽", "moon 名詞 月"},
                 {"1 note: the row above the header read as a title and skipped: \"第7課 たんごテスト\"",
                  "2 note: read as a header row and skipped"}},
        FileCase{"fullwidth-and-two-meanings", {"dog - 犬", "cat - ねこ", "right - 右、正しい"},
                 {kHeader, "2 note (rows 2, 3): full-width (全角) letters made ASCII", "3 note: capital letters made small",
                  "5 note: the same word as an earlier row, so its meaning was joined to that row's with \"、\""}},
        FileCase{"multiline-above-error", {"sea - 海、海洋", "sky - 空、そら"},
                 {kHeader, "4 rejected A \"ice cream\": the word holds a space: the game plays one word at a time, so "
                           "give one word or remove the row" + kLeftOut}},
        FileCase{"two-blocks", {"apple - りんご", "book - 本", "cat - ねこ", "sun - 太陽"},
                 {kHeader, kBlocks + "A, B; C, D)",
                  "3 rejected C \"ice cream\": the word holds a space: the game plays one word at a time, so give one "
                  "word or remove the row" + kLeftOut}},
        FileCase{"no-header", {"apple 名詞 りんご", "desk 名詞 机"},
                 {"0 note: no header, so the columns were found from their cells: the words in column B, the meanings "
                  "in column A"}}),
    [](const testing::TestParamInfo<FileCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "title-row" is shown as "title_row". Just this copy is changed; the test still opens the
        // file by its name with hyphens.
        std::string name = p.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(SheetFiles, NamesTheSheetsWhenTheNamedOneIsMissing)
{
    // A sheet name that is not found must not fall back to the first sheet: that would convert a
    // list nobody asked for. Both workbook formats have to give the same message.
    for (const char* name : {"swapped.xlsx", "swapped.ods"}) {
        const wordlist::Sheet sheet = wordlist::ReadSheet(ReadData(name), "Sheet9");
        EXPECT_TRUE(sheet.records.empty());
        EXPECT_EQ(Messages(sheet), std::vector<std::string>{"0 rejected: there is no sheet \"Sheet9\"; the sheets are 「swapped」"})
            << name;
        // The same file with its real sheet name gives its two records, so the failure above comes
        // from the name and not from the workbook.
        EXPECT_EQ(wordlist::ReadSheet(ReadData(name), "swapped").records.size(), 2u) << name;
    }
}

// The message is only a part of the English text, looked up with find, so the wording around it
// may change without touching these cases.
struct BrokenCase {
    const char* name;
    std::string bytes;
    std::string message;
};

class BrokenFileTest : public testing::TestWithParam<BrokenCase> {};

// A file that is no sheet says so once, as a whole, and gives no record.
TEST_P(BrokenFileTest, SaysWhatTheFileIs)
{
    const wordlist::Sheet sheet = wordlist::ReadSheet(GetParam().bytes);
    EXPECT_TRUE(sheet.records.empty());
    // Exactly one message is required, and the test stops here otherwise, since the next checks
    // index it.
    ASSERT_EQ(sheet.messages.size(), 1u);
    EXPECT_EQ(sheet.messages[0].line, 0);
    // The full English text is printed on failure, because the failed comparison itself would show
    // only positions.
    EXPECT_NE(sheet.messages[0].en.find(GetParam().message), std::string::npos) << sheet.messages[0].en;
}

// A size beyond the end gives the whole string and no exception, and a size of 0 gives an empty
// one.
std::string Cut(std::string bytes, std::size_t size) { return bytes.substr(0, size); }

// The cases are built before the first test starts, so the data files are read then. The .xls case
// is an eight-byte signature and 504 zero bytes, 512 in all. A zip keeps its directory at the end,
// which a file cut short has lost. In the last case the cut to 0 leaves nothing of the workbook,
// so the input is just the four bytes that open a zip entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFileTest,
    testing::Values(BrokenCase{"legacy_xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
                               "an Excel 97-2003 workbook (.xls) cannot be read: in Excel choose Save As"},
                    BrokenCase{"xlsx_cut_short", Cut(ReadData("swapped.xlsx"), 3000), "the file is damaged"},
                    BrokenCase{"ods_cut_short", Cut(ReadData("swapped.ods"), 5000), "the file is damaged"},
                    BrokenCase{"zip_of_something_else", Cut(ReadData("swapped.xlsx"), 0) + std::string("PK\x03\x04", 4),
                               "the file is damaged"}),
    [](const testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

// Code page 932 as Python writes it: 髙 as the NEC-selected EE E0, read as
// the character and written in the standard form Windows writes, FB FC.
TEST(Sheet, NecSelectedIbmCodesAreWrittenInTheStandardForm)
{
    // The two bytes are written out because the test needs this very code for 髙, and the literal
    // sits between two converted pieces so that they reach ReadSheet unchanged.
    const wordlist::Sheet sheet = wordlist::ReadSheet(Sjis("name,") + "\xEE\xE0" + Sjis("橋さん\r\n"));
    EXPECT_EQ(sheet.encoding, Encoding::Cp932);
    ASSERT_EQ(sheet.records.size(), 1u);
    // The bytes are compared first and the text after: both codes read as the same character, so
    // the UTF-8 check alone could not tell which one was written.
    EXPECT_EQ(sheet.records[0].meaning, "\xFB\xFC" + Sjis("橋さん"));
    EXPECT_EQ(Utf8(sheet.records[0].meaning), "髙橋さん");
    ASSERT_EQ(sheet.messages.size(), 1u);
    EXPECT_EQ(sheet.messages[0].level, Level::Note);
}

// Meanings of one word are joined while they fit, whole: the row whose
// meaning does not fit is left out, never cut inside.
TEST(Sheet, JoinedMeaningsStayWithinTheirSizeWholeItemsOnly)
{
    // With the two-byte "、" between them, the first two meanings take 200 + 2 + 200 = 402 bytes. A
    // third would make 604, over 511, and is refused. "行く" needs only 2 + 4 more, for 408, so it
    // is still joined: one row that does not fit does not close the word to later rows.
    const std::string long1(200, 'a'), long2(200, 'b'), long3(200, 'c');
    const wordlist::Sheet sheet =
        wordlist::ReadSheet("go," + long1 + "\ngo," + long2 + "\ngo," + long3 + "\ngo,行く\n");
    ASSERT_EQ(sheet.records.size(), 1u);
    EXPECT_EQ(sheet.records[0].meaning, long1 + Sjis("、") + long2 + Sjis("、") + Sjis("行く"));
    // Rows 2 and 4 share one note, which comes before the rejection of row 3 because it stands at
    // its first row. The rejected cell is quoted by its first 40 characters and "…", so a long
    // meaning does not fill the message.
    EXPECT_EQ(Messages(sheet),
              (std::vector<std::string>{"2 note (rows 2, 4): the same word as an earlier row, so its meaning was joined to "
                                        "that row's with \"、\"",
                                        "3 rejected B \"" + long3.substr(0, 40) + "…\": the same word as an earlier row, "
                                        "but joined the meaning would be longer than 511 bytes" + kLeftOut}));
    // Only row 3 counts; the rows that were joined into the first record are not lost.
    EXPECT_EQ(sheet.rejected, 1);
}

// A note of one kind over many rows is said once, with the first rows, and
// the errors are not buried behind it.
TEST(Sheet, ANoteForManyRowsIsSaidOnce)
{
    // Every word must be different, or the rows would be joined, and made of letters alone, or
    // they would be rejected. So the row index is written as three base-26 digits in letters,
    // lowest first: 1999 is 23, 24 and 2, giving "Wordxyc".
    std::string bytes = "word,meaning,page\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "Word" + std::string(1, static_cast<char>('a' + i % 26)) + std::string(1, static_cast<char>('a' + i / 26 % 26)) +
                 std::string(1, static_cast<char>('a' + i / 676)) + ",語," + std::to_string(i) + "\n";
    // The header is row 1 and the 2000 words fill rows 2 to 2001, so this bad row is row 2002.
    bytes += "two words,二語\n";
    const wordlist::Sheet sheet = wordlist::ReadSheet(bytes);
    EXPECT_EQ(sheet.records.size(), 2000u);
    ASSERT_EQ(sheet.messages.size(), 4u);
    // The message keeps every row number, while its text below names the first five and the total.
    EXPECT_EQ(sheet.messages[2].rows.size(), 2000u);
    EXPECT_EQ(wordlist::MessageText(sheet.messages[2]),
              "メモ (2000 行: 2, 3, 4, 5, 6 など): 大文字を小文字にしました。\n"
              "  note (2000 rows: 2, 3, 4, 5, 6, ...): capital letters made small\n");
    EXPECT_EQ(sheet.messages[3].line, 2002);
    EXPECT_EQ(sheet.messages[3].level, Level::Rejected);
}

// --- Workbooks written by hand: what other programs write ------------------

const char kWorkbookXml[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"表紙\" sheetId=\"1\" r:id=\"rId2\"/><sheet name=\"単語\" sheetId=\"2\" r:id=\"rId1\"/>"
    "</sheets></workbook>";
// The ids run against the order of the sheets: the cover is first in the workbook but has rId2. A
// reader that went by id or by file name would take the wrong sheet. One target starts at the root
// of the package and the other is relative to the workbook's folder, so both forms must resolve.
const char kRelationshipsXml[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Target=\"/xl/worksheets/words.xml\"/>"
    "<Relationship Id=\"rId2\" Target=\"worksheets/cover.xml\"/></Relationships>";

// The rows given go into the second sheet, 単語, and the first holds one fixed cell. A test must
// therefore name 単語 to reach its own rows. The shared strings are passed as a complete document,
// the rows without their surrounding elements.
std::string Xlsx(const std::string& sharedStrings, const std::string& sheet)
{
    return StoredZip({{"xl/workbook.xml", kWorkbookXml},
                      {"xl/_rels/workbook.xml.rels", kRelationshipsXml},
                      {"xl/sharedStrings.xml", sharedStrings},
                      {"xl/worksheets/cover.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
                                                  "第7課</t></is></c></row></sheetData></worksheet>"},
                      {"xl/worksheets/words.xml", "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                                  "<sheetData>" + sheet + "</sheetData></worksheet>"}});
}

// Shared strings with a phonetic guide and rich runs, an inline string, a
// number, an escaped line break, cells without references and rows that
// skip numbers: as Excel shows them.
TEST(Workbook, ReadsCellsAsExcelShowsThem)
{
    // Cells refer to these by position from 0, so index 2 is the entry with two runs and index 4
    // is "ten2". The runs are joined to "机、デスク" and the phonetic guide is left out. The escape
    // _x000D_ stands for a carriage return, which with the line feed after it makes one line
    // break.
    const std::string strings =
        "<sst><si><t>word</t></si><si><t>meaning</t></si>"
        "<si><r><t>机</t></r><r><t>、デスク</t></r><rPh sb=\"0\" eb=\"1\"><t>つくえ</t></rPh></si>"
        "<si><t>海_x000D_\n海洋</t></si><si><t>ten2</t></si></sst>";
    // Column B is skipped in some rows and given as an empty cell in row 4, whose cells carry no
    // references and are placed by their order: "sea" in A, the shared string in C. The last row
    // says it is row 7, and the message must use that number, not its place as the fourth row
    // element.
    const std::string rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>desk</t></is></c><c r=\"C3\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"4\"><c t=\"inlineStr\"><is><t>sea</t></is></c><c/><c t=\"s\"><v>3</v></c></row>"
        "<row r=\"7\"><c r=\"A7\" t=\"s\"><v>4</v></c><c r=\"C7\"><v>10</v></c></row>";
    const wordlist::Sheet sheet = wordlist::ReadSheet(Xlsx(strings, rows), "単語");
    EXPECT_EQ(sheet.sheetName, "単語");
    EXPECT_EQ(Records(sheet), (std::vector<std::string>{"desk - 机、デスク", "sea - 海、海洋"}));
    EXPECT_EQ(Messages(sheet),
              (std::vector<std::string>{kHeader, "7 rejected A \"ten2\": the word holds a digit: check that a column of "
                                                 "numbers is not taken for the words" + kLeftOut}));
    // The first sheet unless another is named.
    EXPECT_EQ(wordlist::ReadSheet(Xlsx(strings, rows)).sheetName, "表紙");
}

// A cover page first: what it holds is no list, and the message names the
// sheets that may be, and how to read one.
TEST(Workbook, ACoverPageNamesTheOtherSheets)
{
    // These cells land in the second sheet, so the first reading, which names no sheet, sees only
    // the cover's single cell.
    const std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>pen</t></is></c>"
                             "<c r=\"B1\" t=\"inlineStr\"><is><t>ペン</t></is></c></row>";
    const wordlist::Sheet cover = wordlist::ReadSheet(Xlsx("<sst/>", rows));
    EXPECT_TRUE(cover.records.empty());
    const std::vector<std::string> messages = Messages(cover);
    ASSERT_FALSE(messages.empty());
    // Only the first message is compared: others about the cover's own cell may follow, but the
    // hint to the other sheets has to come before them.
    EXPECT_EQ(messages[0], "0 warning: the sheet \"表紙\" has no row to use; the workbook's other sheets: 「単語」. Read "
                           "another with --sheet=NAME, or move it to the front of the workbook and save it again");
    EXPECT_EQ(cover.messages[0].ja, "シート「表紙」には使える行がありません。ブックのほかのシート: 「単語」。ほかのシートを読むには "
                                    "--sheet=名前 を付けるか、そのシートをブックの最初に移して保存し直してください。");
    // The same workbook read by sheet name gives the record and no message at all, although it has
    // neither a header nor a kind column.
    const wordlist::Sheet words = wordlist::ReadSheet(Xlsx("<sst/>", rows), "単語");
    EXPECT_EQ(Records(words), std::vector<std::string>{"pen - ペン"});
    EXPECT_EQ(Messages(words), std::vector<std::string>{});
}

// The argument is a run of row elements for the only table, Sheet1. They must use the prefixes
// table, text and office, which are declared here on the root element.
std::string Ods(const std::string& table)
{
    return StoredZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                      {"content.xml",
                       "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
                       "<table:table table:name=\"Sheet1\">" + table +
                       "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

// Repeated cells and rows, spaces as <text:s>, two paragraphs, a merged
// cell's covered neighbours, a comment that is no part of the cell, and the
// million empty rows an office suite writes below the last.
TEST(Workbook, ReadsOpenDocumentCellsAsShown)
{
    // Repeat counts move what follows: two empty cells put "意味" in column D, and one header row
    // and two empty rows put "new year" in row 4. The covered cells hold their places, so "新年" is
    // in D as well. The closing block amounts to over a thousand million cells, all empty, and
    // must neither be built nor count against the limit on size.
    const std::string table =
        "<table:table-row><table:table-cell><text:p>word</text:p></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"2\"/><table:table-cell><text:p>意味</text:p>"
        "</table:table-cell></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-spanned=\"3\"><text:p>new<text:s/>year</text:p>"
        "</table:table-cell><table:covered-table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell><office:annotation><text:p>memo</text:p></office:annotation><text:p>新年</text:p>"
        "</table:table-cell></table:table-row>"
        "<table:table-row><table:table-cell><text:p>sea</text:p></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"2\"/><table:table-cell><text:p>海</text:p>"
        "<text:p>海洋</text:p></table:table-cell></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell table:number-columns-repeated=\"1024\"/>"
        "</table:table-row>";
    const wordlist::Sheet sheet = wordlist::ReadSheet(Ods(table));
    EXPECT_EQ(Records(sheet), (std::vector<std::string>{"sea - 海、海洋"}));
    EXPECT_EQ(Messages(sheet),
              (std::vector<std::string>{kHeader, "4 rejected A \"new year\": the word holds a space: the game plays one "
                                                 "word at a time, so give one word or remove the row" + kLeftOut}));
}

// What a forged file would make of a few bytes, a cell repeated a million
// times or a row of cells in the last column, is refused, not made.
TEST(Workbook, RefusesASheetOfMoreCellsThanAnyList)
{
    // XFD is column 16384, so each row holds one short cell but is 16384 cells wide when filled up
    // to it. A hundred such rows make 1,638,400 cells, over the limit of a million.
    std::string farCells;
    for (int row = 1; row <= 100; ++row)
        farCells += "<row r=\"" + std::to_string(row) + "\"><c r=\"XFD" + std::to_string(row) + "\"><v>1</v></c></row>";
    for (const std::string& bytes :
         {Ods("<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
              "table:number-columns-repeated=\"16384\"><text:p>x</text:p></table:table-cell></table:table-row>"),
          Xlsx("<sst/>", farCells)}) {
        // The name of the zip entry tells the two files apart. The OpenDocument file has a single
        // sheet and needs no name, while the rows given to Xlsx are in its second sheet and must
        // be asked for.
        const wordlist::Sheet sheet = wordlist::ReadSheet(bytes, bytes.find("content.xml") != std::string::npos ? "" : "単語");
        EXPECT_TRUE(sheet.records.empty());
        EXPECT_EQ(Messages(sheet), std::vector<std::string>{"0 rejected: the sheet is too big (more than a million cells)"});
    }
}

// --- The written list, read back by the game's loader ---------------------

struct Loaded {
    // Each test makes its own, so no word is carried over from one list to the next.
    Dictionary table;
};

// The table is filled through a reference because ASSERT_NE may only be used in a function that
// returns void. A failure there leaves this function but not the test that called it.
void Load(const std::string& bytes, Loaded& loaded)
{
    // A buffer of size 0 may be refused by fmemopen, so an empty list is replaced by one space.
    // The copy also gives the stream a writable buffer, which has to live until fclose.
    std::string backing = bytes.empty() ? " " : bytes;
    std::FILE* fp = fmemopen(backing.data(), backing.size(), "rb");
    ASSERT_NE(fp, nullptr);
    CDictionaryLoader loader;
    loader.ReadRecords(fp, loaded.table);
    std::fclose(fp);
}

// The computer's replies for an initial, in the order it plays them.
std::vector<std::string> Replies(WordEntry* head)
{
    // The result follows the links from the head, so its first word is the one the computer would
    // say first.
    std::vector<std::string> words;
    for (const WordEntry* entry = head; entry != nullptr; entry = entry->pNext)
        words.emplace_back(entry->szWord);
    return words;
}

// The loader puts each word it reads at the head of the chain for its initial, so the list is
// written from the last row to the first. The file has table, tennis, teacher, and the chain ends
// up as teacher, tennis, table.
TEST(WrittenList, TheTeachersFirstRowIsTheComputersFirstChoice)
{
    const wordlist::Sheet sheet = wordlist::ReadSheet("teacher,先生\ntennis,テニス\napple,りんご\ntable,テーブル\n");
    const std::string bytes = wordlist::WriteList(sheet.records);
    // The exact bytes are fixed: three fields with single spaces, "-" for a missing kind, code
    // page 932 and CR LF after each record.
    EXPECT_EQ(bytes, "table - " + Sjis("テーブル") + "\r\napple - " + Sjis("りんご") + "\r\ntennis - " + Sjis("テニス") +
                         "\r\nteacher - " + Sjis("先生") + "\r\n");
    Loaded loaded;
    Load(bytes, loaded);
    EXPECT_EQ(Replies(loaded.table['t' - 'a']), (std::vector<std::string>{"teacher", "tennis", "table"}));
    // The summary is made from the chains the loader built, together with the sheet's records, so
    // it needs the list to be loaded first. All four words are counted, three of them under "t".
    const wordlist::Summary summary = wordlist::Summarise(loaded.table.Heads(), sheet.records);
    EXPECT_TRUE(summary.matches);
    EXPECT_EQ(summary.total, 4);
    EXPECT_EQ(summary.teachers['t' - 'a'], 3);
}

// The shipped list goes in front in the file, so behind in play; a word the
// teacher gives is left out of it, so the computer never plays it twice.
TEST(WrittenList, TheShippedListComesBehindWithoutTheTeachersWords)
{
    // The "=" before a kind announces a fourth token, so "went" owns "go" as well. If writing the
    // list again lost either of the two, every token after it would be read in the wrong place.
    const std::string shipped = Sjis("tiger 名詞 虎\r\nwent =動詞 行った go\r\ncat 名詞 猫\r\ntoy 名詞 おもちゃ\r\n");
    const std::vector<wordlist::ListRecord> list = wordlist::ReadList(shipped);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].extra, "go");
    const wordlist::Sheet sheet = wordlist::ReadSheet("cat,ねこ\ntea,お茶\n");
    // The shipped "cat" is dropped since the sheet has that word. Tiger and toy keep their order
    // and are loaded before tea, and as each goes to the head, the chain for "t" reads tea, toy,
    // tiger.
    const std::string bytes = wordlist::WriteList(sheet.records, list);
    Loaded loaded;
    Load(bytes, loaded);
    EXPECT_EQ(Replies(loaded.table['t' - 'a']), (std::vector<std::string>{"tea", "toy", "tiger"}));
    EXPECT_EQ(Replies(loaded.table['c' - 'a']), std::vector<std::string>{"cat"});
    // The meaning is the teacher's "ねこ"; the shipped "猫" would show that the wrong record was
    // kept.
    EXPECT_EQ(LookUpMeaning("cat", loaded.table), Sjis("ねこ"));
    EXPECT_EQ(Replies(loaded.table['w' - 'a']), std::vector<std::string>{"went"});
    EXPECT_EQ(LookUpMeaning("go", loaded.table), kNotFoundText);  // the extra token stayed an extra token
    // Shipped words in the table do not upset the match: it concerns the teacher's records.
    EXPECT_TRUE(wordlist::Summarise(loaded.table.Heads(), sheet.records).matches);
}

// What of an existing list can be written again without moving any token.
struct ListCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> words;
};

class ReadListTest : public testing::TestWithParam<ListCase> {};

TEST_P(ReadListTest, KeepsOnlyWholeRecordsTheGameAdds)
{
    // Only the words are compared, which is enough to show which records were kept and that
    // reading went on at the right token.
    std::vector<std::string> words;
    for (const wordlist::ListRecord& r : wordlist::ReadList(GetParam().bytes))
        words.push_back(r.word);
    EXPECT_EQ(words, GetParam().words);
}

// A record needs its three tokens, or four after "=", and one cut short is dropped. Nothing after
// the 0x1A byte is read; the literal is split there because "a" would otherwise belong to the hex
// escape. A record with a bad word or an emptied token is dropped whole, so "ant" is still read
// from its first token. The last case gives its length, 16, since the NUL would end the string
// early.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadListTest,
    testing::Values(ListCase{"cut_short_at_the_end", "egg n x\npear", {"egg"}},
                    ListCase{"extra_token_missing_at_the_end", "egg n x\nwent =v y", {"egg"}},
                    ListCase{"end_of_text_byte", "egg n x\x1A" "ant n y\n", {"egg"}},
                    ListCase{"word_not_a_letter", "egg n x 1st n y ant n z", {"egg", "ant"}},
                    ListCase{"nul_empties_a_token", std::string("egg n \0x ant n y", 16), {"ant"}}),
    [](const testing::TestParamInfo<ListCase>& p) { return std::string(p.param.name); });

TEST(Summary, NamesTheInitialsWithoutAWord)
{
    // With one word in the sheet, the summary has to list all the other 25 initials, b to z, as
    // empty.
    const wordlist::Sheet sheet = wordlist::ReadSheet("apple,りんご\n");
    Loaded loaded;
    Load(wordlist::WriteList(sheet.records), loaded);
    const std::string text = wordlist::FormatSummary(wordlist::Summarise(loaded.table.Heads(), sheet.records), false);
    EXPECT_NE(text.find("Initials with no word (the computer gives up there): b c d e f g h i j k l m n o p q r s t u v w x y z\n"),
              std::string::npos)
        << text;
    // This fixes the layout of the counts too: two leading spaces, and four between one letter's
    // count and the next.
    EXPECT_NE(text.find("  a 1    b 0"), std::string::npos) << text;
}

}  // namespace
