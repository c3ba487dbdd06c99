/*
 * Turns the raw bytes of a word sheet into checked records, with messages in Japanese and English
 * on what was skipped, changed or refused. Decode picks the encoding, FindSeparator and SplitRows
 * cut the characters into rows, and ReadSheet checks each row and builds its record. Gaps in the
 * meaning and the kind are joined before they are encoded as code page 932, and their lengths are
 * measured afterwards because those limits count bytes. Report gathers the messages and the count
 * of refused rows in the same Sheet. A refused row does not end the reading; the loop goes on to
 * the next.
 */
#include "wordlist/sheet.h"

#include <cstdio>
#include <map>

#include "dictionary/dictionary.h"
#include "text/characters.h"
#include "text/cp932.h"

namespace wordlist {

namespace {

constexpr char32_t kBroken = 0xFFFD;  // a byte sequence that is no character
constexpr char32_t kIdeographicSpace = 0x3000;

// --- Bytes to characters ---------------------------------------------------

// Strict UTF-8; false at the first sequence that is not well formed.
bool DecodeUtf8(std::string_view bytes, std::u32string& out)
{
    // On failure out keeps what was decoded before the bad sequence, so a caller that goes on must
    // clear it or drop it.
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t ch = 0;
        // The smallest value that needs this many bytes. E0 80 80 gives 0, which is below 0x800,
        // so that overlong form is refused.
        char32_t least = 0;
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        }
        // C0 and C1 could begin only overlong forms of ASCII, and 80 to BF are continuation bytes,
        // so these all fall through to the last branch.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, ch = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, ch = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, ch = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Tested before the loop below so that bytes[i + k] stays inside the view when the input
        // ends in the middle of a character.
        if (i + length > bytes.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E3 81 82 starts as 3, becomes 0xC1, then
            // 0x3042 (あ).
            ch = ch << 6 | (c & 0x3F);
        }
        // Refuses surrogates too, such as ED A0 80 (0xD800), and values past the last code point,
        // such as F4 90 80 80 (0x110000).
        if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            return false;
        out += ch;
        i += length;
    }
    return true;
}

// Unlike DecodeUtf8 this cannot fail. Damage becomes kBroken in place, so only the row that holds
// it is lost and the others can still be read.
std::u32string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u32string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // The low half takes bytes i + 2 and i + 3, so both must exist before it is read.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                out += 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                // Steps over the high half; the loop's own step then passes the low half.
                i += 2;
                continue;
            }
        }
        // A surrogate that reaches this line has no partner.
        out += (u >= 0xD800 && u <= 0xDFFF) ? kBroken : u;
    }
    if (i < bytes.size())
        out += kBroken;  // an odd byte at the end
    return out;
}

// Code page 932 through the game's own converter. The converter carries
// line breaks and NUL as private-use codes; here they are plain characters.
// Other private-use codes stay: they are bytes that are no character.
std::u32string DecodeCp932(std::string_view bytes)
{
    std::u32string text = cp932::Decode(bytes, cp932::Lines::Single);
    for (char32_t& ch : text) {
        // Brings a carried CR or LF back to 0x0D or 0x0A, without which SplitRows would find no
        // line ends.
        if (ch >= cp932::kByteBase && ch < cp932::kByteBase + 0x80)
            ch -= cp932::kByteBase;
    }
    return text;
}

// Byte order marks are tested first because they settle the encoding. Without one, strict UTF-8 is
// tried, and code page 932 takes whatever fails, so it has to come last.
std::u32string Decode(std::string_view bytes, Encoding& encoding)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        encoding = Encoding::Utf8WithBom;
        std::u32string text;
        if (DecodeUtf8(bytes.substr(3), text))
            return text;
        // Broken sequences after a UTF-8 mark: each bad byte is one broken
        // character, which no row can keep.
        text.clear();
        std::u32string one;
        for (std::size_t i = 3; i < bytes.size();) {
            std::size_t n = 1;
            // Finds the shortest run from i that decodes. No proper prefix of a multibyte
            // character is well formed, so that run is exactly one character, and four bytes is
            // the longest it can be.
            while (n <= 4 && i + n <= bytes.size() && !DecodeUtf8(bytes.substr(i, n), one))
                ++n;
            if (n <= 4 && i + n <= bytes.size()) {
                text += one;
                i += n;
            } else {
                // Only one byte is given up, so a good character right after the damage is still
                // found.
                text += kBroken;
                ++i;
            }
        }
        return text;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        encoding = Encoding::Utf16Le;
        return DecodeUtf16(bytes.substr(2), false);
    }
    if (bytes.substr(0, 2) == "\xFE\xFF") {
        encoding = Encoding::Utf16Be;
        return DecodeUtf16(bytes.substr(2), true);
    }
    std::u32string text;
    // Plain ASCII and empty input pass here as well and are reported as UTF-8.
    if (DecodeUtf8(bytes, text)) {
        encoding = Encoding::Utf8;
        return text;
    }
    encoding = Encoding::Cp932;
    return DecodeCp932(bytes);
}

// --- Characters to rows ----------------------------------------------------

struct Row {
    // The line the row starts on, counted from 1. Quoted line breaks count too, so messages match
    // the lines of the file and not the number of rows.
    int line = 0;
    std::vector<std::u32string> fields;
    // Set when the text ended inside a quoted field; such a row is the last one.
    bool unclosedQuote = false;
};

bool IsLineBreak(char32_t ch) { return ch == U'\r' || ch == U'\n'; }

// The separator of the first line: a tab when it holds tabs and no more
// commas than tabs (a meaning may well hold a comma).
char32_t FindSeparator(const std::u32string& text)
{
    int tabs = 0;
    int commas = 0;
    bool quoted = false;
    for (char32_t ch : text) {
        // A doubled quote flips this twice and leaves it as it was, so separators inside a quoted
        // field are not counted.
        if (ch == U'"')
            quoted = !quoted;
        else if (!quoted && IsLineBreak(ch))
            break;
        else if (!quoted && ch == U'\t')
            ++tabs;
        else if (!quoted && ch == U',')
            ++commas;
    }
    // "dog", tab, "犬, いぬ" has one tab and one comma, and the tie goes to the tab. A line with
    // neither gives a comma.
    return tabs > 0 && tabs >= commas ? U'\t' : U',';
}

// Rows as spreadsheets write them: a field that begins with a quote runs to
// the closing quote, over separators and line breaks, with "" for a quote.
// CR LF, LF and a lone CR each end a line.
std::vector<Row> SplitRows(const std::u32string& text, char32_t separator)
{
    std::vector<Row> rows;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Steps over one line break at i, counting it.
    const auto lineBreak = [&] {
        // CR LF is passed as a pair, so it counts as one line and makes no empty row between its
        // halves.
        if (text[i] == U'\r' && i + 1 < n && text[i + 1] == U'\n')
            ++i;
        ++i;
        ++line;
    };
    while (i < n) {
        Row row;
        row.line = line;
        for (;;) {
            std::u32string field;
            if (i < n && text[i] == U'"') {
                ++i;
                for (;;) {
                    if (i >= n) {
                        // Since i has reached the end, the loops below add nothing, and the field
                        // is stored and the row closed in the usual way.
                        row.unclosedQuote = true;
                        break;
                    }
                    if (text[i] == U'"') {
                        if (i + 1 < n && text[i + 1] == U'"') {
                            field += U'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (IsLineBreak(text[i])) {
                        lineBreak();
                        // CR LF and a lone CR inside quotes become one LF, which later counts as a
                        // blank in JoinMeaning and JoinKind.
                        field += U'\n';
                        continue;
                    }
                    field += text[i++];
                }
            }
            // Unquoted text, or whatever follows a closing quote.
            while (i < n && text[i] != separator && !IsLineBreak(text[i]))
                field += text[i++];
            // Empty fields are stored too, which keeps the columns in place and gives each row at
            // least one field; ReadSheet reads fields[0] without a test and relies on this.
            row.fields.push_back(std::move(field));
            // A separator always opens another field, even at the end of the text: "dog," gives
            // "dog" and an empty field.
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            // The last line may lack a line break. When it has one, the outer loop ends there and
            // no empty row is added.
            if (i < n)
                lineBreak();
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// --- Fields to tokens ------------------------------------------------------

bool IsBlank(char32_t ch)
{
    // Tab to CR, the no-break space and the ideographic space all count, so Trim removes a
    // full-width space from the ends of a field.
    return ch == U' ' || (ch >= 0x09 && ch <= 0x0D) || ch == 0xA0 || ch == kIdeographicSpace;
}

// The codes 0x09 to 0x0D are left to the joining functions, which treat them as gaps; the other
// control codes make ReadSheet refuse the row.
bool IsControl(char32_t ch) { return (ch < 0x20 && !IsBlank(ch)) || ch == 0x7F; }

std::u32string Trim(const std::u32string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Expects real code points and does not test for surrogates; Describe keeps those away from it. あ
// (0x3042) becomes E3 81 82.
std::string Utf8(std::u32string_view text)
{
    std::string out;
    for (char32_t ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | ch >> 6);
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else if (ch < 0x10000) {
            out += static_cast<char>(0xE0 | ch >> 12);
            out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | ch >> 18);
            out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

// A character for a message: itself where it can be shown, and its code.
std::string Describe(char32_t ch)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    // Control codes, broken characters and carried bytes are given by their code alone, since
    // printing them would show nothing useful or spoil the message.
    const bool showable = ch >= 0x20 && ch != 0x7F && ch != kBroken && !(ch >= 0xD800 && ch <= 0xDFFF) &&
                          !(ch >= cp932::kByteBase && ch <= 0x10FFFF);
    return showable ? "\"" + Utf8(std::u32string(1, ch)) + "\" (" + code + ")" : std::string(code);
}

bool IsOneOf(char32_t ch, std::u32string_view set) { return set.find(ch) != std::u32string_view::npos; }

// Marks beside which a gap needs nothing more.
constexpr std::u32string_view kPunctuation = U"、。，．,.・;；:：!！?？";
constexpr std::u32string_view kOpening = U"(（「『[［【〈《";
constexpr std::u32string_view kClosing = U")）」』]］】〉》";

// Setting bit 0x20 maps A to Z onto a to z, so one range test covers both. Full-width letters keep
// their higher bits and do not match.
bool IsAsciiAlnum(char32_t ch) { return (ch >= U'0' && ch <= U'9') || ((ch | 0x20) >= U'a' && (ch | 0x20) <= U'z'); }

// A meaning is one token: a gap between Japanese words becomes "、"
// ("りんご 林檎" -> "りんご、林檎"); one beside a Latin letter or digit an
// ideographic space, which keeps a phrase such as "CD プレーヤー" whole; one
// next to a punctuation mark, after a bracket or before a closing one nothing. An ideographic space the
// teacher typed stays as it is.
std::u32string JoinMeaning(const std::u32string& text)
{
    // Expects trimmed text. A run of blanks counts as one gap, whether it is spaces, tabs or a
    // quoted line break.
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsBlank(text[i]) || text[i] == kIdeographicSpace) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsBlank(text[end]) && text[end] != kIdeographicSpace)
            ++end;
        // Zero stands for no neighbour, at the start or the end of the text, where no mark is
        // wanted.
        const char32_t before = out.empty() ? 0 : out.back();
        const char32_t after = end < text.size() ? text[end] : 0;
        // An opening bracket after the gap is not in this test, so "犬 (いぬ)" becomes "犬、(いぬ)",
        // while "(いぬ )" becomes "(いぬ)".
        if (before == 0 || after == 0 || before == kIdeographicSpace || after == kIdeographicSpace ||
            IsOneOf(before, kPunctuation) || IsOneOf(after, kPunctuation) || IsOneOf(before, kOpening) ||
            IsOneOf(before, kClosing) || IsOneOf(after, kClosing)) {
            // nothing to add
        } else if (IsAsciiAlnum(before) || IsAsciiAlnum(after)) {
            // A plain space here would split the meaning into two tokens when the list is read.
            out += kIdeographicSpace;
        } else {
            out += U'、';
        }
        i = end;
    }
    return out;
}

// A kind is one token too; its words are joined with "・".
std::u32string JoinKind(const std::u32string& text)
{
    // Expects trimmed text, or a mark would be left at an end. Here an ideographic space is a gap
    // as well, unlike in JoinMeaning.
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsBlank(text[i])) {
            out += text[i++];
            continue;
        }
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        out += U'・';
    }
    return out;
}

// --- The report ------------------------------------------------------------

class Report {
public:
    explicit Report(Sheet& sheet) : m_sheet(sheet) {}

    void Note(int line, std::string ja, std::string en) { Add(line, Message::Level::Note, ja, en); }
    void Warn(int line, std::string ja, std::string en) { Add(line, Message::Level::Warning, ja, en); }
    // The row is left out.
    void Reject(int line, std::string ja, std::string en)
    {
        // Both sentences are finished here, so callers pass the Japanese with its full stop and
        // the English without one.
        Add(line, Message::Level::Rejected, ja + "この行は使いません。", en + "; row left out.");
        ++m_sheet.rejected;
    }

private:
    void Add(int line, Message::Level level, std::string ja, std::string en)
    {
        m_sheet.messages.push_back({line, level, std::move(ja), std::move(en)});
    }

    // Held by reference, so the Sheet must outlive the Report.
    Sheet& m_sheet;
};

// Names a header row may give its first two columns (compared in small
// letters, white space trimmed).
bool IsHeader(const Row& row)
{
    static const std::u32string kWordNames[] = {U"word", U"words", U"english", U"英単語", U"単語", U"英語",
                                                U"たんご", U"えいご"};
    static const std::u32string kMeaningNames[] = {U"meaning", U"meanings", U"japanese", U"意味", U"日本語",
                                                   U"訳", U"いみ", U"日本語訳"};
    // Changes only A to Z, so " Word " matches "word" and Japanese names are compared as they
    // stand.
    const auto lower = [](std::u32string text) {
        for (char32_t& ch : text)
            if (ch >= U'A' && ch <= U'Z')
                ch += 32;
        return Trim(text);
    };
    const auto isOne = [&](std::size_t index, const auto& names) {
        if (row.fields.size() <= index)
            return false;
        const std::u32string name = lower(row.fields[index]);
        for (const std::u32string& candidate : names)
            if (name == candidate)
                return true;
        return false;
    };
    // One match is enough: "Vocabulary,Meaning" is a header through its second column alone.
    return isOne(0, kWordNames) || isOne(1, kMeaningNames);
}

bool IsAllBlank(const Row& row)
{
    for (const std::u32string& field : row.fields)
        if (!Trim(field).empty())
            return false;
    return true;
}

// Why a word cannot be one token of small English letters, or "" when it
// can (capitals are made small by the caller).
bool WordFault(const std::u32string& word, std::string& ja, std::string& en)
{
    // Stops at the first character that does not fit, so a word with several faults gets one
    // message. An empty word has no fault here; ReadSheet tests for that beforehand.
    for (char32_t ch : word) {
        if ((ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z'))
            continue;
        if (IsBlank(ch)) {
            ja = "単語に空白があります (一語だけにしてください)。";
            en = "the word holds a space (one word only)";
        } else if (ch == U'-' || (ch >= 0x2010 && ch <= 0x2015) || ch == 0x2212 || ch == 0xFF0D) {
            ja = "単語にハイフン (-) があります。";
            en = "the word holds a hyphen (-)";
        } else if (ch == U'\'' || ch == 0x2018 || ch == 0x2019 || ch == U'`' || ch == 0xFF07) {
            ja = "単語にアポストロフィ (') があります。";
            en = "the word holds an apostrophe (')";
        } else if ((ch >= U'0' && ch <= U'9') || (ch >= 0xFF10 && ch <= 0xFF19)) {
            ja = "単語に数字があります。";
            en = "the word holds a digit";
        } else {
            ja = "単語が英語の文字 (a から z) だけではありません: " + Describe(ch) + "。";
            en = "the word is not English letters a to z only: " + Describe(ch);
        }
        return true;
    }
    return false;
}

// The code page 932 bytes of a field, or false with a message.
bool ToCp932(const std::u32string& text, Encoding encoding, const char* ja, const char* en, std::string& out,
             Report& report, int line)
{
    // EncodeExact sets this to the index of the character it could not encode. It counts in the
    // joined text passed in, not in the field as typed.
    std::size_t bad = 0;
    if (cp932::EncodeExact(text, out, &bad))
        return true;
    const char32_t ch = text[bad];
    // Tested first, because a carried byte is meaningful only for a sheet read as code page 932.
    // In other encodings the same code is just a character that cannot be held.
    if (encoding == Encoding::Cp932 && ch >= cp932::kByteBase) {
        report.Reject(line, std::string(ja) + "に Shift_JIS (コードページ 932) の文字にならないバイトがあります。",
                      std::string(en) + " holds bytes that are no character of code page 932 (Shift_JIS)");
    } else if (ch == kBroken || (ch >= 0xD800 && ch <= 0xDFFF)) {
        report.Reject(line, std::string(ja) + "に壊れた文字があります (文字コードを確かめてください)。",
                      std::string(en) + " holds a broken character (check the file's encoding)");
    } else {
        report.Reject(line,
                      std::string(ja) + "に Shift_JIS (コードページ 932) で書けない文字があります: " + Describe(ch) + "。",
                      std::string(en) + " holds a character that code page 932 (Shift_JIS) cannot hold: " +
                          Describe(ch));
    }
    return false;
}

bool HasControl(const std::u32string& text)
{
    for (char32_t ch : text)
        if (IsControl(ch))
            return true;
    return false;
}

}  // namespace

// Tests that refuse a row come before the changes that only note or warn, so a refused row gets
// one message and its word is not remembered as seen.
Sheet ReadSheet(std::string_view bytes)
{
    Sheet sheet;
    Report report(sheet);
    // Also sets sheet.encoding, which ToCp932 needs later to choose its message.
    const std::u32string text = Decode(bytes, sheet.encoding);
    const char32_t separator = FindSeparator(text);
    sheet.separator = static_cast<char>(separator);

    std::map<std::string, int> seen;  // word -> line of its first row
    bool first = true;
    for (const Row& row : SplitRows(text, separator)) {
        // Comes before the other tests because the field has swallowed the rest of the file, and
        // its content would only give a misleading message.
        if (row.unclosedQuote) {
            report.Reject(row.line, "引用符 (\") が閉じていません。ファイルの終わりまでが一つの欄になりました。",
                          "a quote (\") is never closed, so the rest of the file became one field");
            continue;
        }
        if (IsAllBlank(row))
            continue;
        // Blank rows are passed over before this, so a header below empty lines is still
        // recognised. Later rows are never taken for one.
        if (first) {
            first = false;
            if (IsHeader(row)) {
                sheet.header = true;
                report.Note(row.line, "見出しの行として読み飛ばしました。", "read as a header row and skipped");
                continue;
            }
        }

        std::u32string word = Trim(row.fields[0]);
        const std::u32string meaning = row.fields.size() > 1 ? Trim(row.fields[1]) : std::u32string();
        const std::u32string kind = row.fields.size() > 2 ? Trim(row.fields[2]) : std::u32string();

        std::string ja;
        std::string en;
        if (word.empty()) {
            report.Reject(row.line, "単語がありません。", "no word");
            continue;
        }
        if (WordFault(word, ja, en)) {
            report.Reject(row.line, ja, en);
            continue;
        }
        // The word holds only ASCII letters by now, so characters and bytes are the same number.
        // One place is kept for the closing NUL.
        if (word.size() >= static_cast<std::size_t>(kWordSize)) {
            report.Reject(row.line, "単語が長すぎます (255 文字まで)。", "the word is longer than 255 letters");
            continue;
        }
        if (meaning.empty()) {
            report.Reject(row.line, "意味がありません。", "no meaning");
            continue;
        }
        // A NUL, for one, would end the field early when its text is read as a C string.
        if (HasControl(meaning) || HasControl(kind)) {
            report.Reject(row.line, "意味か品詞に制御文字があります。", "the meaning or the kind holds a control character");
            continue;
        }

        Record record;
        record.line = row.line;
        if (!ToCp932(JoinMeaning(meaning), sheet.encoding, "意味", "the meaning", record.meaning, report, row.line))
            continue;
        std::u32string joinedKind = JoinKind(kind);
        if (!ToCp932(joinedKind, sheet.encoding, "品詞", "the kind", record.kind, report, row.line))
            continue;

        // WordFault lets capitals through, and they are lowered before the search below, so "Dog"
        // and "dog" count as the same word.
        bool capitals = false;
        for (char32_t& ch : word) {
            if (ch >= U'A' && ch <= U'Z') {
                ch += 32;
                capitals = true;
            }
        }
        record.word = Utf8(word);
        if (const auto found = seen.find(record.word); found != seen.end()) {
            report.Reject(row.line, "「" + record.word + "」は " + std::to_string(found->second) + " 行目と同じ単語です。",
                          "\"" + record.word + "\" is the same word as in line " + std::to_string(found->second));
            continue;
        }
        seen.emplace(record.word, row.line);

        if (capitals) {
            report.Note(row.line, "大文字を小文字にしました: " + record.word + "。",
                        "capital letters made small: " + record.word);
        }
        // Measured in code page 932 bytes, where a full-width character takes two, and with one
        // byte kept for the closing NUL.
        if (record.meaning.size() >= static_cast<std::size_t>(kMeaningSize)) {
            char cut[kMeaningSize];
            CopyTruncated(cut, sizeof cut, record.meaning.data(), record.meaning.size());
            record.meaning = cut;
            report.Warn(row.line, "意味が長すぎるので 511 バイト (全角でおよそ 255 文字) で切りました。",
                        "the meaning is longer than 511 bytes (about 255 Japanese characters) and was cut there");
        }
        // A kind that begins with "=" would make the game read one more
        // token after the meaning, taking the next record's word.
        if (!record.kind.empty() && record.kind[0] == '=') {
            // A kind made only of "=" finds no other character, so everything is erased and the
            // default kind is used below.
            record.kind.erase(0, record.kind.find_first_not_of('='));
            report.Note(row.line, "品詞の先頭の「=」を取りました。", "the \"=\" at the start of the kind was taken away");
        }
        // Must follow the removal of "=", which can leave the kind empty.
        if (record.kind.empty()) {
            record.kind = kDefaultKind;
        } else if (record.kind.size() >= static_cast<std::size_t>(kKindSize)) {
            char cut[kKindSize];
            CopyTruncated(cut, sizeof cut, record.kind.data(), record.kind.size());
            record.kind = cut;
            report.Warn(row.line, "品詞が長すぎるので 63 バイトで切りました。",
                        "the kind is longer than 63 bytes and was cut there");
        }
        // Empty cells after the third column are ignored, and one note is enough however many are
        // filled.
        for (std::size_t extra = 3; extra < row.fields.size(); ++extra) {
            if (!Trim(row.fields[extra]).empty()) {
                report.Note(row.line, "4 列目から後は使いません。", "columns after the third are not used");
                break;
            }
        }
        sheet.records.push_back(std::move(record));
    }
    return sheet;
}

const char* EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf8WithBom: return "UTF-8 (BOM)";
    case Encoding::Utf16Le: return "UTF-16 LE";
    case Encoding::Utf16Be: return "UTF-16 BE";
    case Encoding::Cp932: return "Shift_JIS (CP932)";
    }
    // Reached only by a value that is none of the cases above.
    return "?";
}

std::string MessageText(const Message& message)
{
    const char* ja = "";
    const char* en = "";
    switch (message.level) {
    case Message::Level::Note: ja = "メモ"; en = "note"; break;
    case Message::Level::Warning: ja = "注意"; en = "warning"; break;
    case Message::Level::Rejected: ja = "エラー"; en = "error"; break;
    }
    // The number appears in both languages, so each message gives two lines, the second one
    // indented.
    const std::string where = std::to_string(message.line);
    return where + " 行目 " + ja + ": " + message.ja + "\n" + "  line " + where + " " + en + ": " + message.en + "\n";
}

}  // namespace wordlist
