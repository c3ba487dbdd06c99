#include "wordlist/sheet.h"

#include <map>

#include "dictionary/dictionary.h"
#include "rules.h"
#include "text/characters.h"
#include "text/cp932.h"
#include "wordlist/csv.h"

namespace wordlist {

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;

// --- Fields to tokens ------------------------------------------------------

bool IsOneOf(char32_t ch, std::u32string_view set) { return set.find(ch) != std::u32string_view::npos; }

// Marks beside which a gap needs nothing more.
constexpr std::u32string_view kPunctuation = U"、。，．,.・;；:：!！?？";
constexpr std::u32string_view kOpening = U"(（「『[［【〈《";
constexpr std::u32string_view kClosing = U")）」』]］】〉》";

bool IsAsciiAlnum(char32_t ch) { return (ch >= U'0' && ch <= U'9') || ((ch | 0x20) >= U'a' && (ch | 0x20) <= U'z'); }

// A meaning is one token: a gap between Japanese words becomes "、"
// ("りんご 林檎" -> "りんご、林檎"); one beside a Latin letter or digit an
// ideographic space, which keeps a phrase such as "CD プレーヤー" whole; one
// next to a punctuation mark, after a bracket or before a closing one nothing. An ideographic space the
// teacher typed stays as it is.
std::u32string JoinMeaning(const std::u32string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsBlank(text[i]) || text[i] == kIdeographicSpace) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsBlank(text[end]) && text[end] != kIdeographicSpace)
            ++end;
        const char32_t before = out.empty() ? 0 : out.back();
        const char32_t after = end < text.size() ? text[end] : 0;
        if (before == 0 || after == 0 || before == kIdeographicSpace || after == kIdeographicSpace ||
            IsOneOf(before, kPunctuation) || IsOneOf(after, kPunctuation) || IsOneOf(before, kOpening) ||
            IsOneOf(before, kClosing) || IsOneOf(after, kClosing)) {
            // nothing to add
        } else if (IsAsciiAlnum(before) || IsAsciiAlnum(after)) {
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
        Add(line, Message::Level::Rejected, ja + "この行は使いません。", en + "; row left out.");
        ++m_sheet.rejected;
    }

private:
    void Add(int line, Message::Level level, std::string ja, std::string en)
    {
        m_sheet.messages.push_back({line, level, std::move(ja), std::move(en)});
    }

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
    const auto lower = [](std::u32string text) {
        for (char32_t& ch : text)
            if (ch >= U'A' && ch <= U'Z')
                ch += 32;
        return Trim(text);
    };
    const auto isOne = [&](std::size_t index, const auto& names) {
        if (row.cells.size() <= index)
            return false;
        const std::u32string name = lower(row.cells[index]);
        for (const std::u32string& candidate : names)
            if (name == candidate)
                return true;
        return false;
    };
    return isOne(0, kWordNames) || isOne(1, kMeaningNames);
}

bool IsAllBlank(const Row& row)
{
    for (const std::u32string& field : row.cells)
        if (!Trim(field).empty())
            return false;
    return true;
}

// The code page 932 bytes of a field, or false with a message.
bool ToCp932(const std::u32string& text, Encoding encoding, const char* ja, const char* en, std::string& out,
             Report& report, int line)
{
    std::size_t bad = 0;
    if (cp932::EncodeExact(text, out, &bad))
        return true;
    const char32_t ch = text[bad];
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

}  // namespace

Sheet ReadSheet(std::string_view bytes)
{
    Sheet sheet;
    Report report(sheet);
    const std::u32string text = Decode(bytes, sheet.encoding);
    const char32_t separator = FindSeparator(text);
    sheet.separator = static_cast<char>(separator);

    std::map<std::string, int> seen;  // word -> line of its first row
    bool first = true;
    for (const Row& row : SplitRows(text, separator)) {
        if (row.unclosedQuote) {
            report.Reject(row.number, "引用符 (\") が閉じていません。ファイルの終わりまでが一つの欄になりました。",
                          "a quote (\") is never closed, so the rest of the file became one field");
            continue;
        }
        if (IsAllBlank(row))
            continue;
        if (first) {
            first = false;
            if (IsHeader(row)) {
                sheet.header = true;
                report.Note(row.number, "見出しの行として読み飛ばしました。", "read as a header row and skipped");
                continue;
            }
        }

        Fields fields;
        fields.word = Trim(row.cells[0]);
        fields.meaning = row.cells.size() > 1 ? Trim(row.cells[1]) : std::u32string();
        fields.kind = row.cells.size() > 2 ? Trim(row.cells[2]) : std::u32string();
        if (const std::optional<Fault> fault = CheckRow(fields)) {
            report.Reject(row.number, fault->ja, fault->en);
            continue;
        }
        std::u32string& word = fields.word;
        const std::u32string& meaning = fields.meaning;
        const std::u32string& kind = fields.kind;

        Record record;
        record.line = row.number;
        if (!ToCp932(JoinMeaning(meaning), sheet.encoding, "意味", "the meaning", record.meaning, report, row.number))
            continue;
        std::u32string joinedKind = JoinKind(kind);
        if (!ToCp932(joinedKind, sheet.encoding, "品詞", "the kind", record.kind, report, row.number))
            continue;

        bool capitals = false;
        for (char32_t& ch : word) {
            if (ch >= U'A' && ch <= U'Z') {
                ch += 32;
                capitals = true;
            }
        }
        record.word = Utf8(word);
        if (const auto found = seen.find(record.word); found != seen.end()) {
            report.Reject(row.number, "「" + record.word + "」は " + std::to_string(found->second) + " 行目と同じ単語です。",
                          "\"" + record.word + "\" is the same word as in line " + std::to_string(found->second));
            continue;
        }
        seen.emplace(record.word, row.number);

        if (capitals) {
            report.Note(row.number, "大文字を小文字にしました: " + record.word + "。",
                        "capital letters made small: " + record.word);
        }
        if (record.meaning.size() >= static_cast<std::size_t>(kMeaningSize)) {
            char cut[kMeaningSize];
            CopyTruncated(cut, sizeof cut, record.meaning.data(), record.meaning.size());
            record.meaning = cut;
            report.Warn(row.number, "意味が長すぎるので 511 バイト (全角でおよそ 255 文字) で切りました。",
                        "the meaning is longer than 511 bytes (about 255 Japanese characters) and was cut there");
        }
        // A kind that begins with "=" would make the game read one more
        // token after the meaning, taking the next record's word.
        if (!record.kind.empty() && record.kind[0] == '=') {
            record.kind.erase(0, record.kind.find_first_not_of('='));
            report.Note(row.number, "品詞の先頭の「=」を取りました。", "the \"=\" at the start of the kind was taken away");
        }
        if (record.kind.empty()) {
            record.kind = kDefaultKind;
        } else if (record.kind.size() >= static_cast<std::size_t>(kKindSize)) {
            char cut[kKindSize];
            CopyTruncated(cut, sizeof cut, record.kind.data(), record.kind.size());
            record.kind = cut;
            report.Warn(row.number, "品詞が長すぎるので 63 バイトで切りました。",
                        "the kind is longer than 63 bytes and was cut there");
        }
        for (std::size_t extra = 3; extra < row.cells.size(); ++extra) {
            if (!Trim(row.cells[extra]).empty()) {
                report.Note(row.number, "4 列目から後は使いません。", "columns after the third are not used");
                break;
            }
        }
        sheet.records.push_back(std::move(record));
    }
    return sheet;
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
    const std::string where = std::to_string(message.line);
    return where + " 行目 " + ja + ": " + message.ja + "\n" + "  line " + where + " " + en + ": " + message.en + "\n";
}

}  // namespace wordlist
