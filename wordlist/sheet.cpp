/*
 * Turns the rows of a table into records the game's loader can read, and gathers what the teacher
 * should be told. ReadSheet first settles the columns, from a header or else from the cells, then
 * takes each block of columns through all data rows: check, convert to code page 932, shorten, and
 * merge with an earlier record of the same word. All remarks go through one Report, which reaches
 * the sheet's messages only when Finish is called at the end. MessageText then puts a single
 * message into words.
 */
#include "wordlist/sheet.h"

#include <algorithm>
#include <map>
#include <optional>

#include "dictionary/dictionary.h"
#include "rules.h"
#include "text/characters.h"
#include "text/cp932.h"

namespace wordlist {

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;

// --- Cells to tokens -------------------------------------------------------

bool IsOneOf(char32_t ch, std::u32string_view set) { return set.find(ch) != std::u32string_view::npos; }

// Marks beside which a gap needs nothing more.
constexpr std::u32string_view kPunctuation = U"、。，．,.・;；:：!！?？";
constexpr std::u32string_view kOpening = U"(（「『[［【〈《";
// Both bracket lists hold ASCII and full-width forms, as either may be typed in a Japanese sheet.
constexpr std::u32string_view kClosing = U")）」』]］】〉》";

// Setting bit 0x20 makes an ASCII capital small, so one range covers both cases: 'A' (0x41)
// becomes 'a' (0x61). Full-width letters keep their high bits and do not match.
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
        // The ideographic space is copied like a letter. In code page 932 it is the bytes 0x81
        // 0x40, neither of them ASCII white space, so it does not split the token.
        if (!IsBlank(text[i]) || text[i] == kIdeographicSpace) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsBlank(text[end]) && text[end] != kIdeographicSpace)
            ++end;
        // The character before is taken from the output and the one after from the input; 0 stands
        // for the start or the end of the text, where a gap adds nothing.
        const char32_t before = out.empty() ? 0 : out.back();
        const char32_t after = end < text.size() ? text[end] : 0;
        // A gap touching a typed ideographic space adds nothing, so a blank, an ideographic space
        // and another blank leave just the ideographic one. An opening bracket after the gap is
        // not in this list, so "りんご (果物)" goes on to the branches below and becomes "りんご、(果物)".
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

// Full-width Latin letters, as a Japanese input method types them, made
// ASCII; true if there were any.
bool NarrowLetters(std::u32string& text)
{
    bool changed = false;
    for (char32_t& ch : text) {
        if ((ch >= 0xFF21 && ch <= 0xFF3A) || (ch >= 0xFF41 && ch <= 0xFF5A)) {
            // The full-width letters lie in the same order as the ASCII ones, 0xFEE0 higher:
            // U+FF21 becomes U+0041, 'A'. Digits and signs are left alone.
            ch -= 0xFEE0;
            changed = true;
        }
    }
    return changed;
}

// --- The report ------------------------------------------------------------

// Messages of one kind about many rows are said once, with the rows; the
// notes on the sheet as a whole come first, then those, then each row's
// error in row order.
class Report {
public:
    explicit Report(wordlist::Sheet& sheet) : m_sheet(sheet) {}

    // About the sheet as a whole, or about the columns.
    void OfSheet(int line, std::string ja, std::string en, Message::Level level = Message::Level::Note)
    {
        m_sheetNotes.push_back({line, level, std::move(ja), std::move(en), {}, {}, {}});
    }
    // One of many rows that the same note or warning concerns.
    void Note(const std::string& key, int row, const std::string& ja, const std::string& en)
    {
        Add(key, Message::Level::Note, row, ja, en);
    }
    void Warn(const std::string& key, int row, const std::string& ja, const std::string& en)
    {
        Add(key, Message::Level::Warning, row, ja, en);
    }
    // The row is left out.
    void Reject(int row, std::string ja, std::string en, std::string column = {}, std::string cell = {})
    {
        // Both sentences get their ending here, so the Japanese text passed in must end in "。" and
        // the English one must have no full stop.
        m_errors.push_back({row, Message::Level::Rejected, std::move(ja) + "この行は使いません。", std::move(en) + "; row left out.",
                            {}, std::move(column), std::move(cell)});
        ++m_sheet.rejected;
    }

    // To be called once, after the last remark: it replaces the sheet's messages and moves the
    // collected texts out.
    void Finish()
    {
        std::vector<Message>& out = m_sheet.messages;
        out = std::move(m_sheetNotes);
        std::vector<Message> grouped;
        for (std::string& key : m_order) {
            Message message = std::move(m_grouped[key]);
            // A note about a single row loses its list, so that MessageText words it as "row 7
            // note" and not as a count of 1 rows.
            if (message.rows.size() == 1)
                message.rows.clear();
            grouped.push_back(std::move(message));
        }
        // Sorted by the first row each group concerns; groups that start at the same row keep the
        // order in which they were first reported. The rejections appended below keep the order of
        // their Reject calls.
        std::stable_sort(grouped.begin(), grouped.end(),
                         [](const Message& a, const Message& b) { return a.line < b.line; });
        out.insert(out.end(), grouped.begin(), grouped.end());
        out.insert(out.end(), m_errors.begin(), m_errors.end());
    }

private:
    void Add(const std::string& key, Message::Level level, int row, const std::string& ja, const std::string& en)
    {
        // The first call for a key fixes the level and both texts; later calls only add their row.
        // A key must therefore stand for one wording, which is why the notes on unused columns put
        // the column's letters into theirs.
        auto [it, added] = m_grouped.try_emplace(key);
        if (added) {
            it->second = {row, level, ja, en, {}, {}, {}};
            m_order.push_back(key);
        }
        // A row number equal to the last one is not added again. This happens when both halves of
        // a printed list have capitals in the same row and in no row between.
        if (it->second.rows.empty() || it->second.rows.back() != row)
            it->second.rows.push_back(row);
    }

    wordlist::Sheet& m_sheet;
    std::vector<Message> m_sheetNotes;
    std::map<std::string, Message> m_grouped;
    std::vector<std::string> m_order;
    std::vector<Message> m_errors;
};

// --- The columns -----------------------------------------------------------

enum class Column { Word, Meaning, Kind };

// The names have to be written in the form HeaderName produces: small ASCII letters, no blanks at
// the ends and single spaces inside. An entry with a capital would never match.
struct Name {
    std::u32string_view text;
    Column column;
};

// What a header may call each column, compared with capitals made small,
// full-width letters narrowed and white space trimmed.
constexpr Name kNames[] = {
    {U"単語", Column::Word},          {U"英単語", Column::Word},     {U"英語", Column::Word},
    {U"english", Column::Word},       {U"word", Column::Word},       {U"words", Column::Word},
    {U"english word", Column::Word},  {U"たんご", Column::Word},     {U"えいご", Column::Word},
    {U"意味", Column::Meaning},       {U"日本語", Column::Meaning},  {U"訳", Column::Meaning},
    {U"和訳", Column::Meaning},       {U"meaning", Column::Meaning}, {U"meanings", Column::Meaning},
    {U"japanese", Column::Meaning},   {U"いみ", Column::Meaning},    {U"日本語訳", Column::Meaning},
    {U"品詞", Column::Kind},          {U"part of speech", Column::Kind}, {U"kind", Column::Kind},
    {U"ひんし", Column::Kind},        {U"pos", Column::Kind},
};

std::optional<Column> HeaderName(std::u32string text)
{
    // Narrowing comes before the change to small letters, which knows ASCII only: "Ｗｏｒｄ" becomes
    // "Word" and then "word".
    NarrowLetters(text);
    for (char32_t& ch : text)
        if (ch >= U'A' && ch <= U'Z')
            ch += 32;
    text = Trim(text);
    // "part  of speech": one space between words.
    std::u32string name;
    // Any kind of white space, an ideographic space included, counts as the gap and comes out as
    // one ASCII space, as in the table of names.
    for (char32_t ch : text) {
        if (IsBlank(ch)) {
            if (!name.empty() && name.back() != U' ')
                name += U' ';
        } else {
            name += ch;
        }
    }
    for (const Name& candidate : kNames)
        if (name == candidate.text)
            return candidate.column;
    return std::nullopt;
}

// Column indexes count from 0. A column that is not known stays empty and equals no index, so
// Taken needs no separate test for it.
struct Columns {
    std::optional<std::size_t> word;
    std::optional<std::size_t> meaning;
    std::optional<std::size_t> kind;

    bool Taken(std::size_t column) const { return column == word || column == meaning || column == kind; }
};

// Returns the member itself, not a copy, so that the caller can both test and fill it.
std::optional<std::size_t>& Slot(Columns& columns, Column column)
{
    return column == Column::Word ? columns.word : column == Column::Meaning ? columns.meaning : columns.kind;
}

// A header that names its columns again further right ("単語,意味,単語,意味",
// a list printed in two halves): one block per repetition, a new one
// beginning where a column of the block before is named again.
std::vector<Columns> HeaderBlocks(const Row& row)
{
    // There is at least one block, even when no name is found. "単語,意味,品詞,単語,意味" gives the columns
    // 0, 1, 2 and then 3, 4, because the second 単語 finds its slot filled. A block may lack a word
    // or a meaning; the caller has to sort those out.
    std::vector<Columns> blocks(1);
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const std::optional<Column> name = HeaderName(row.cells[c]);
        if (!name)
            continue;
        if (Slot(blocks.back(), *name))
            blocks.emplace_back();
        Slot(blocks.back(), *name) = c;
    }
    return blocks;
}

// A header names the word or the meaning column.
std::optional<Columns> ReadHeader(const Row& row)
{
    Columns columns;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const std::optional<Column> name = HeaderName(row.cells[c]);
        if (!name)
            continue;
        std::optional<std::size_t>& slot = *name == Column::Word      ? columns.word
                                           : *name == Column::Meaning ? columns.meaning
                                                                      : columns.kind;
        // The first column with a name wins; a repetition further right is left to HeaderBlocks.
        if (!slot)
            slot = c;
    }
    // A row that names only the kind is no header. Callers may rely on at least one of word and
    // meaning being set.
    if (!columns.word && !columns.meaning)
        return std::nullopt;
    return columns;
}

bool IsLatinLetter(char32_t ch)
{
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= 0xFF21 && ch <= 0xFF3A) ||
           (ch >= 0xFF41 && ch <= 0xFF5A);
}

// A cell that reads as an English word: letters, perhaps with the marks a
// word or phrase holds.
bool LooksEnglish(const std::u32string& cell)
{
    // At least one letter is needed, so empty cells and a lone "-" do not count, while "ice cream"
    // and "don't" do. A digit rules the cell out, which keeps a column of row numbers from being
    // taken for the words.
    bool letter = false;
    for (char32_t ch : Trim(cell)) {
        if (IsLatinLetter(ch))
            letter = true;
        else if (!(IsBlank(ch) || ch == U'-' || ch == U'\'' || ch == 0x2019 || ch == U'.'))
            return false;
    }
    return letter;
}

// A cell in Japanese: kana or kanji.
bool LooksJapanese(const std::u32string& cell)
{
    // One such character is enough, so "CD プレーヤー" counts although it also holds Latin letters. The
    // last range is half-width katakana.
    for (char32_t ch : cell)
        if ((ch >= 0x3040 && ch <= 0x30FF) || (ch >= 0x3400 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
            (ch >= 0xFF66 && ch <= 0xFF9F))
            return true;
    return false;
}

// Without a header: the word column holds the most English words, the
// meaning column the most Japanese; the kind follows them.
Columns FindColumns(const std::vector<const Row*>& rows)
{
    std::vector<int> english;
    std::vector<int> japanese;
    for (const Row* row : rows) {
        for (std::size_t c = 0; c < row->cells.size(); ++c) {
            // Rows may differ in length: the counts grow to the longest row seen, the new ones
            // starting at 0, and both lists stay the same size.
            if (english.size() <= c) {
                english.resize(c + 1);
                japanese.resize(c + 1);
            }
            english[c] += LooksEnglish(row->cells[c]);
            japanese[c] += LooksJapanese(row->cells[c]);
        }
    }
    // Picks the highest count above 0. The comparison is strict, so of equal columns the leftmost
    // wins. An empty except leaves no column out.
    const auto best = [](const std::vector<int>& counts, std::optional<std::size_t> except) {
        std::optional<std::size_t> found;
        for (std::size_t c = 0; c < counts.size(); ++c)
            if (c != except && counts[c] > 0 && (!found || counts[c] > counts[*found]))
                found = c;
        return found;
    };
    Columns columns;
    columns.word = best(english, std::nullopt).value_or(0);
    // The word's column is excluded and the fallback differs from it too, so word and meaning are
    // always set and never the same column. With no Japanese anywhere, the meaning is column 1
    // beside a word in column 0, and otherwise column 0.
    columns.meaning = best(japanese, columns.word).value_or(*columns.word == 0 ? 1 : 0);
    const std::size_t kind = std::max(*columns.word, *columns.meaning) + 1;
    // The kind is assumed right after the further of the two, and only where some row reaches that
    // far: words in 1 and meanings in 2 give column 3 if a row has at least four cells.
    if (kind < english.size())
        columns.kind = kind;
    return columns;
}

std::u32string Cell(const Row& row, std::optional<std::size_t> column)
{
    // A column that is not set and a row too short for it both read as an empty cell, so callers
    // need no bounds check.
    return column && *column < row.cells.size() ? Trim(row.cells[*column]) : std::u32string();
}

// A cell in a message: a line break in it shown as "↵", so that the
// message stays on its line; a long cell by its beginning.
std::string Quoted(const std::u32string& cell)
{
    std::u32string text;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == U'\r' || cell[i] == U'\n') {
            text += U'↵';
            // A CR LF pair is one line break and shows as one mark.
            if (cell[i] == U'\r' && i + 1 < cell.size() && cell[i + 1] == U'\n')
                ++i;
        } else {
            text += cell[i];
        }
    }
    // Cut by characters before encoding, so the 40-character limit cannot split a UTF-8 sequence.
    return text.size() > 40 ? Utf8(text.substr(0, 40)) + "…" : Utf8(text);
}

// The code page 932 bytes of a cell, or false with a message.
bool ToCp932(const std::u32string& text, const std::u32string& cell, Encoding encoding, const char* ja,
             const char* en, std::string& out, Report& report, int row, const std::string& column)
{
    std::size_t bad = 0;
    if (cp932::EncodeExact(text, out, &bad))
        return true;
    const char32_t ch = text[bad];
    // In a code page 932 sheet, a code from kByteBase up stands for a byte that could not be
    // decoded. Quoting it as a character would tell the teacher nothing, so this case is tested
    // before the general one.
    if (encoding == Encoding::Cp932 && ch >= cp932::kByteBase) {
        report.Reject(row, std::string(ja) + "に Shift_JIS (コードページ 932) の文字にならないバイトがあります。",
                      std::string(en) + " holds bytes that are no character of code page 932 (Shift_JIS)", column,
                      Quoted(cell));
    } else if (ch == kBroken || (ch >= 0xD800 && ch <= 0xDFFF)) {
        report.Reject(row, std::string(ja) + "に壊れた文字があります (文字コードを確かめてください)。",
                      std::string(en) + " holds a broken character (check the file's encoding)", column, Quoted(cell));
    } else {
        report.Reject(row,
                      std::string(ja) + "に Shift_JIS (コードページ 932) で書けない文字があります: " + Describe(ch) + "。",
                      std::string(en) + " holds a character that code page 932 (Shift_JIS) cannot hold: " + Describe(ch),
                      column, Quoted(cell));
    }
    return false;
}

// Cuts bytes to a field of size at a character boundary.
std::string Cut(const std::string& bytes, int size)
{
    std::string cut(static_cast<std::size_t>(size), '\0');
    CopyTruncated(cut.data(), cut.size(), bytes.data(), bytes.size());
    // The buffer starts out as zeros, and the string is shortened to the first zero byte, so that
    // the padding does not become part of the token.
    cut.resize(std::char_traits<char>::length(cut.c_str()));
    return cut;
}

// Adds an item to a joined field when it fits; false when it does not.
bool Join(std::string& field, const std::string& item, const std::string& separator, int size)
{
    // The total has to stay below size. With the 511 bytes a meaning may have and the two-byte
    // "、", 300 bytes take an item of 209 (300 + 2 + 209 = 511) but not one of 210.
    if (field.size() + separator.size() + item.size() >= static_cast<std::size_t>(size))
        return false;
    field += separator + item;
    return true;
}

// Compares whole pieces between separators, not parts of them: "りんご" is not found in "青りんご、梨".
bool HasItem(const std::string& field, const std::string& item, const std::string& separator)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = field.find(separator, start);
        if (field.compare(start, end == std::string::npos ? std::string::npos : end - start, item) == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + separator.size();
    }
}

std::string RowList(const std::vector<int>& rows, bool japanese)
{
    // The first five rows are named and the rest only hinted at: seven rows from 2 on give "2, 3,
    // 4, 5, 6, ...". The full count stands beside the list in MessageText.
    constexpr std::size_t kShown = 5;
    std::string list;
    for (std::size_t i = 0; i < rows.size() && i < kShown; ++i)
        list += (i > 0 ? ", " : "") + std::to_string(rows[i]);
    if (rows.size() > kShown)
        list += japanese ? " など" : ", ...";
    return list;
}

}  // namespace

// The temporary table lives until the inner call has returned, which is long enough: the sheet
// holds copies and no pointers into it.
Sheet ReadSheet(std::string_view bytes, const std::string& sheetName) { return ReadSheet(ReadTable(bytes, sheetName)); }

Sheet ReadSheet(const Table& table)
{
    Sheet sheet;
    sheet.format = table.format;
    sheet.encoding = table.encoding;
    sheet.separator = table.separator;
    sheet.sheetName = table.sheetName;
    Report report(sheet);
    if (!table.errorEn.empty()) {
        // Put straight into the messages, since this path returns before Finish. The sheet then
        // has no records, and its count of rejected rows stays 0.
        sheet.messages.push_back({0, Message::Level::Rejected, table.errorJa, table.errorEn, {}, {}, {}});
        return sheet;
    }
    if (table.nec) {
        report.OfSheet(0, "NEC 選定 IBM 拡張文字 (髙 など) を、Windows と同じ標準の Shift_JIS の形で書きます。",
                     "NEC-selected IBM characters (such as 髙) are written in the standard code page 932 form");
    }

    // Pointers into the caller's table, which must stay unchanged until the function ends. Rows
    // with an unclosed quote are dropped before the search for a header, so they can be neither a
    // header nor a title.
    std::vector<const Row*> rows;
    for (const Row& row : table.rows) {
        if (row.unclosedQuote) {
            report.Reject(row.number, "引用符 (\") が閉じていません。ファイルの終わりまでが一つの欄になりました。",
                          "a quote (\") is never closed, so the rest of the file became one field");
            continue;
        }
        rows.push_back(&row);
    }

    // A header among the first rows; a title above it is skipped.
    constexpr std::size_t kTitleRows = 3;
    Columns columns;
    std::size_t first = 0;
    // The bound is inclusive: up to three title rows and then the header, so the first four rows
    // are tried. The first that names a word or meaning column is taken.
    for (std::size_t i = 0; i < rows.size() && i <= kTitleRows; ++i) {
        if (std::optional<Columns> header = ReadHeader(*rows[i])) {
            columns = *header;
            sheet.header = true;
            first = i + 1;
            break;
        }
    }
    // Without a header, first is still 0 and every row counts as data, a title row too.
    const std::vector<const Row*> data(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
    // The blocks of columns read one after the other: the left one's rows
    // top to bottom, then the next one's.
    std::vector<Columns> blocks;
    if (sheet.header) {
        const Row& header = *rows[first - 1];
        // Runs over the rows above the header only: with the header at index 2, first is 3 and
        // rows 0 and 1 are reported. Just their first cell is quoted.
        for (std::size_t i = 0; i + 1 < first; ++i) {
            report.OfSheet(rows[i]->number, "見出しの上の行をタイトルとして読み飛ばしました: 「" + Quoted(Cell(*rows[i], 0)) + "」。",
                         "the row above the header read as a title and skipped: \"" + Quoted(Cell(*rows[i], 0)) + "\"");
        }
        report.OfSheet(header.number, "見出しの行として読み飛ばしました。", "read as a header row and skipped");
        if (!columns.word || !columns.meaning) {
            // The header names one of the two: the other from the cells.
            const Columns found = FindColumns(data);
            // The guess from the cells may hit the column the header already gave to the meaning.
            // The other guessed column is then used, which cannot clash, as FindColumns never
            // returns the same one twice: with the meaning named in column 0 and the guesses word
            // 0 and meaning 1, the word becomes 1.
            if (!columns.word)
                columns.word = found.word != columns.meaning ? found.word : std::optional<std::size_t>(found.meaning);
            if (!columns.meaning)
                columns.meaning = found.meaning != columns.word ? found.meaning : std::optional<std::size_t>(found.word);
            report.OfSheet(header.number,
                         "見出しにない列を中身から選びました: 単語は " + ColumnName(*columns.word) + " 列、意味は " +
                             ColumnName(*columns.meaning) + " 列。",
                         "the column the header does not name was found from its cells: the words in column " +
                             ColumnName(*columns.word) + ", the meanings in column " + ColumnName(*columns.meaning));
        }
        // The first block is the one settled above, not found[0], because it may hold a column
        // that the header does not name.
        blocks.push_back(columns);
        std::vector<Columns> found = HeaderBlocks(header);
        std::vector<std::size_t> leftOut;  // named, but in no block of a word and a meaning
        // Later blocks count only if the first is complete by itself. "単語,単語,意味" splits into a
        // word alone and a word with a meaning, while ReadHeader paired columns 0 and 2; that pair
        // stays the only block, and column 1 is reported below as not used.
        if (found.size() > 1 && found[0].word == columns.word && found[0].meaning == columns.meaning) {
            for (std::size_t b = 1; b < found.size(); ++b) {
                if (found[b].word && found[b].meaning) {
                    blocks.push_back(found[b]);
                    continue;
                }
                // A later block with only a word or only a meaning cannot make records. "単語,意味,単語"
                // leaves column 2 out this way.
                for (const std::optional<std::size_t>& c : {found[b].word, found[b].meaning, found[b].kind})
                    if (c)
                        leftOut.push_back(*c);
            }
            // They were added as word, meaning, kind; sorting makes the message name them from
            // left to right.
            std::sort(leftOut.begin(), leftOut.end());
        }
        if (blocks.size() > 1) {
            std::string list;
            for (const Columns& block : blocks)
                list += (list.empty() ? "" : "; ") + ColumnName(*block.word) + ", " + ColumnName(*block.meaning);
            std::string listJa;
            for (const Columns& block : blocks)
                listJa += (listJa.empty() ? "" : "、") + ColumnName(*block.word) + "・" + ColumnName(*block.meaning) + " 列";
            const std::string count = std::to_string(blocks.size());
            report.OfSheet(header.number,
                           "見出しに単語と意味の列の組が " + count +
                               " つあります。左の組の行を上から下へ読み、続けてその右の組の行を読みました (単語・意味: " +
                               listJa + ")。",
                           "the header names " + count +
                               " blocks of word and meaning columns: the left block's rows were read top to bottom, "
                               "then those of the block to its right (words, meanings: columns " + list + ")");
        }
        // Takes the indexes of header cells only, as it reads the header row without a bounds
        // check.
        const auto named = [&](std::size_t c) { return ColumnName(c) + " 列「" + Quoted(Trim(header.cells[c])) + "」"; };
        const auto namedEn = [&](std::size_t c) { return ColumnName(c) + " \"" + Quoted(Trim(header.cells[c])) + "\""; };
        if (!leftOut.empty()) {
            std::string ja;
            std::string en;
            for (std::size_t c : leftOut) {
                ja += (ja.empty() ? "" : "、") + named(c);
                en += (en.empty() ? "" : ", ") + namedEn(c);
            }
            report.OfSheet(header.number,
                           "単語と意味の組にならない列は読みませんでした: " + ja + "。見出しを確かめてください。",
                           "columns left out, as they make no block of a word and a meaning column: " + en +
                               "; check the header",
                           Message::Level::Warning);
        }
        std::string ja;
        std::string en;
        for (std::size_t c = 0; c < header.cells.size(); ++c) {
            const bool taken = std::any_of(blocks.begin(), blocks.end(), [c](const Columns& b) { return b.Taken(c); });
            // Columns already reported and those with a blank header cell are passed over, so a
            // column without a heading is not mentioned.
            if (taken || std::find(leftOut.begin(), leftOut.end(), c) != leftOut.end() || Trim(header.cells[c]).empty())
                continue;
            ja += (ja.empty() ? "" : "、") + named(c);
            en += (en.empty() ? "" : ", ") + namedEn(c);
        }
        if (!ja.empty())
            report.OfSheet(header.number, "使わない列があります: " + ja + "。", "columns not used: " + en);
    } else {
        columns = FindColumns(data);
        blocks.push_back(columns);
        // FindColumns always sets both. Words in A and meanings in B are the expected layout and
        // need no note.
        if (columns.word != 0u || columns.meaning != 1u) {
            report.OfSheet(0,
                         "見出しがないので、中身から列を選びました: 単語は " + ColumnName(*columns.word) + " 列、意味は " +
                             ColumnName(*columns.meaning) + " 列。",
                         "no header, so the columns were found from their cells: the words in column " +
                             ColumnName(*columns.word) + ", the meanings in column " + ColumnName(*columns.meaning));
        }
    }
    // Shared by all blocks, so a word in the left half of a list merges with the same word in the
    // right half. It keeps an index and not a pointer, because the records move when their vector
    // grows.
    std::map<std::string, std::size_t> seen;  // word -> its record
    for (const Columns& block : blocks) {
        const std::string wordColumn = ColumnName(*block.word);
        const std::string meaningColumn = ColumnName(*block.meaning);
        const std::string kindColumn = block.kind ? ColumnName(*block.kind) : std::string();
        for (const Row* row : data) {
            const int number = row->number;
            // One half of a list printed in two may end before the other.
            if (blocks.size() > 1 && Cell(*row, block.word).empty() && Cell(*row, block.meaning).empty() &&
                Cell(*row, block.kind).empty())
                continue;
            Fields fields{Cell(*row, block.word), Cell(*row, block.meaning), Cell(*row, block.kind)};
            // Copied before the letters are narrowed, so that a message quotes the word as the
            // teacher typed it.
            const std::u32string cellWord = fields.word;
            // Has to come before CheckRow, which accepts ASCII letters only.
            const bool narrowed = NarrowLetters(fields.word);
            if (const std::optional<Fault> fault = CheckRow(fields)) {
                const bool word = fault->cell == Fault::Cell::Word;
                const bool meaning = fault->cell == Fault::Cell::Meaning;
                report.Reject(number, fault->ja, fault->en, word ? wordColumn : meaning ? meaningColumn : kindColumn,
                              Quoted(word ? cellWord : meaning ? fields.meaning : fields.kind));
                continue;
            }
            std::u32string& word = fields.word;

            Record record;
            record.line = number;
            // Joining the gaps must come before encoding, as a blank left in the token would split
            // it for the loader. Both conversions come before the notes below, so a row they
            // reject gets no note about its letters.
            if (!ToCp932(JoinMeaning(fields.meaning), fields.meaning, sheet.encoding, "意味", "the meaning", record.meaning, report, number,
                         meaningColumn))
                continue;
            if (!ToCp932(JoinKind(fields.kind), fields.kind, sheet.encoding, "品詞", "the kind", record.kind, report, number, kindColumn))
                continue;

            if (narrowed) {
                report.Note("narrowed", number, "全角の英字を半角にしました。", "full-width (全角) letters made ASCII");
            }
            bool capitals = false;
            // After CheckRow the word holds nothing but ASCII letters, so adding 32 is enough. It
            // has to happen before the lookup in seen: "Apple" and "apple" are one word.
            for (char32_t& ch : word) {
                if (ch >= U'A' && ch <= U'Z') {
                    ch += 32;
                    capitals = true;
                }
            }
            if (capitals)
                report.Note("capitals", number, "大文字を小文字にしました。", "capital letters made small");
            // For ASCII letters, the UTF-8 bytes and those of code page 932 are the same, so no
            // conversion is needed.
            record.word = Utf8(word);

            // Shortened before the lookup, so an overlong meaning is compared and joined in its
            // cut form.
            if (record.meaning.size() >= static_cast<std::size_t>(kMeaningSize)) {
                record.meaning = Cut(record.meaning, kMeaningSize);
                report.Warn("long meaning", number, "意味が長すぎるので 511 バイト (全角でおよそ 255 文字) で切りました。",
                            "the meaning is longer than 511 bytes (about 255 Japanese characters) and was cut there");
            }
            // A kind that begins with "=" would make the game read one more
            // token after the meaning, taking the next record's word.
            if (!record.kind.empty() && record.kind[0] == '=') {
                // All leading signs go, not just one: "==n" becomes "n". For "==" the search finds
                // nothing and the whole text is erased, which leaves the kind empty, as if none
                // were given. Done before the length check, so the signs do not count towards it.
                record.kind.erase(0, record.kind.find_first_not_of('='));
                report.Note("equals", number, "品詞の先頭の「=」を取りました。", "the \"=\" at the start of the kind was taken away");
            }
            if (record.kind.size() >= static_cast<std::size_t>(kKindSize)) {
                record.kind = Cut(record.kind, kKindSize);
                report.Warn("long kind", number, "品詞が長すぎるので 63 バイトで切りました。",
                            "the kind is longer than 63 bytes and was cut there");
            }
            for (std::size_t c = 0; c < row->cells.size(); ++c) {
                // Only for a sheet without a header; with one, the unused columns were already
                // named once from their headings. The key keeps each column to one message,
                // whatever the number of rows.
                if (!block.Taken(c) && !Trim(row->cells[c]).empty() && !sheet.header) {
                    report.Note("column " + ColumnName(c), number, ColumnName(c) + " 列は使いません。",
                                "column " + ColumnName(c) + " is not used");
                }
            }

            // One word on several rows: one record, its meanings in row order.
            if (const auto found = seen.find(record.word); found != seen.end()) {
                // The reference stays valid, as nothing is added to the records before this branch
                // is left.
                Record& earlier = sheet.records[found->second];
                const std::string separator = cp932::Encode(U"、", cp932::Lines::Single);
                if (HasItem(earlier.meaning, record.meaning, separator)) {
                    report.Note("same meaning", number, "前の行と同じ単語と意味なので、一つにしました。",
                                "the same word and meaning as an earlier row, so made one");
                } else if (Join(earlier.meaning, record.meaning, separator, kMeaningSize)) {
                    // If "bank" has 銀行 and a later row gives 土手, the record becomes "銀行、土手". It
                    // keeps the place and line of the first row.
                    report.Note("joined", number, "前の行と同じ単語なので、意味をその行の意味の後ろに「、」でつなぎました。",
                                "the same word as an earlier row, so its meaning was joined to that row's with \"、\"");
                } else {
                    // Nothing of the row would reach the list: it is left out
                    // like any other.
                    report.Reject(number, "前の行と同じ単語ですが、意味をつなぐと 511 バイトより長くなります。",
                                  "the same word as an earlier row, but joined the meaning would be longer than 511 bytes",
                                  meaningColumn, Quoted(fields.meaning));
                    continue;
                }
                const std::string dot = cp932::Encode(U"・", cp932::Lines::Single);
                // Runs after a repeated meaning too, so such a row can still add its kind. The
                // placeholder is replaced and not joined, which avoids "-・名詞". A kind that does
                // not fit leaves the earlier one as it was.
                if (!record.kind.empty() && !HasItem(earlier.kind, record.kind, dot)) {
                    if (earlier.kind == kDefaultKind)
                        earlier.kind = record.kind;
                    else
                        Join(earlier.kind, record.kind, dot, kKindSize);
                }
                continue;
            }
            // Set only for a new record: in the branch above, an empty kind has to stay
            // recognisable as nothing to add. A token must stand here, or the loader would take
            // the meaning for the kind.
            if (record.kind.empty())
                record.kind = kDefaultKind;
            // The size before the push is the index the record is about to get, and the word has
            // to be copied into the map before the record is moved away.
            seen.emplace(record.word, sheet.records.size());
            sheet.records.push_back(std::move(record));
        }
    }
    // A workbook whose first sheet is a cover page: say where the words
    // may be instead.
    if (sheet.records.empty() && table.sheetNames.size() > 1) {
        std::string others;
        for (const std::string& name : table.sheetNames)
            if (name != table.sheetName)
                others += "「" + name + "」";
        report.OfSheet(0,
                       "シート「" + table.sheetName + "」には使える行がありません。ブックのほかのシート: " + others +
                           "。ほかのシートを読むには --sheet=名前 を付けるか、そのシートをブックの最初に移して保存し直してください。",
                       "the sheet \"" + table.sheetName + "\" has no row to use; the workbook's other sheets: " + others +
                           ". Read another with --sheet=NAME, or move it to the front of the workbook and save it again",
                       Message::Level::Warning);
    }
    // Every remark must have been made by now: until this call, the sheet's messages are empty.
    report.Finish();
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
    std::string whereJa;
    std::string whereEn;
    if (!message.rows.empty()) {
        const std::string count = std::to_string(message.rows.size());
        whereJa = std::string(ja) + " (" + count + " 行: " + RowList(message.rows, true) + ")";
        whereEn = std::string(en) + " (" + count + " rows: " + RowList(message.rows, false) + ")";
    } else if (message.line > 0) {
        whereJa = std::to_string(message.line) + " 行目 " + ja;
        whereEn = "row " + std::to_string(message.line) + " " + en;
    } else {
        whereJa = ja;
        whereEn = en;
    }
    // Added to whichever form was chosen above. A rejected word in row 3 reads "row 3 error
    // (column A, "e-mail"): ...", with the Japanese line before it and the English one indented by
    // two spaces.
    if (!message.column.empty()) {
        whereJa += " (" + message.column + " 列「" + message.cell + "」)";
        whereEn += " (column " + message.column + ", \"" + message.cell + "\")";
    }
    return whereJa + ": " + message.ja + "\n  " + whereEn + ": " + message.en + "\n";
}

}  // namespace wordlist
