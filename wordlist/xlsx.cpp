// An Excel workbook (.xlsx): the workbook's list of sheets, their files
// named by its relationships, the shared strings and one sheet's cells.
#include <map>
#include <vector>

#include "sheets.h"
#include "xml.h"

namespace wordlist {

namespace {

std::u32string Characters(std::string_view utf8)
{
    std::u32string text;
    // A failed decode drops whatever text holds and leaves a single kBroken, so no half-decoded
    // text gets through.
    if (!DecodeUtf8(utf8, text))
        text.assign(1, kBroken);  // expat gives only well-formed UTF-8
    return text;
}

// Excel writes a character XML cannot hold as "_xHHHH_".
std::u32string Unescape(const std::u32string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // All seven characters must be present, so a cut-off escape at the end of the text is
        // copied as it stands.
        if (text[i] == U'_' && i + 6 < text.size() && text[i + 1] == U'x' && text[i + 6] == U'_') {
            char32_t code = 0;
            bool hex = true;
            for (std::size_t k = 2; k < 6 && hex; ++k) {
                const char32_t c = text[i + k];
                const int digit = c >= U'0' && c <= U'9'   ? static_cast<int>(c - U'0')
                                  : c >= U'a' && c <= U'f' ? static_cast<int>(c - U'a' + 10)
                                  : c >= U'A' && c <= U'F' ? static_cast<int>(c - U'A' + 10)
                                                           : -1;
                hex = digit >= 0;
                code = code << 4 | static_cast<char32_t>(digit < 0 ? 0 : digit);
            }
            if (hex) {
                // Skipping six here and one in the loop header passes the closing underscore, so
                // it cannot open another escape. "_x0041_" gives "A", and "_x005F_x0041_" gives
                // the literal "_x0041_": the first escape yields "_", and the rest no longer
                // starts with one.
                out += code;
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// "B12" -> column 1; false for a reference that is no cell.
bool ParseReference(std::string_view ref, std::size_t& column, int& row)
{
    std::size_t i = 0;
    std::size_t c = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        c = c * 26 + static_cast<std::size_t>((ref[i] | 0x20) - 'a' + 1);
        if (c > kMaxColumns)
            return false;
        ++i;
    }
    long r = 0;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        r = r * 10 + (ref[i] - '0');
        if (r > kMaxRows)
            return false;
        ++i;
    }
    // Letters, then digits, then the end of the text: "12", "B" and "B12:C3" all fail here.
    if (c == 0 || i == digits || i != ref.size())
        return false;
    column = c - 1;
    row = static_cast<int>(r);
    return true;
}

// Reads plain decimal digits up to and including limit; signs, blanks and empty text are refused.
// Null is refused too, so the result of Attribute can be passed in directly. A negative limit
// refuses every number. On failure value may hold a partial result.
bool ParseIndex(const char* text, long limit, long& value)
{
    if (text == nullptr || *text == '\0')
        return false;
    value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        if (value > limit)
            return false;
    }
    return true;
}

// Keeps the sheets in document order, which decides the sheet that ReadXlsx takes when no name is
// given. The id is only a key into RelationshipsHandler's targets, not a file name.
class WorkbookHandler : public XmlHandler {
public:
    struct Sheet {
        std::string name;
        std::string id;
    };
    std::vector<Sheet> sheets;

    void Start(std::string_view name, const char** attributes) override
    {
        if (LocalName(name) != "sheet")
            return;
        const char* sheetName = Attribute(attributes, "name");
        // Attribute compares local names, so this finds "r:id" whatever its prefix, and does not
        // mistake "sheetId" for it.
        const char* id = Attribute(attributes, "id");
        if (sheetName != nullptr && id != nullptr)
            sheets.push_back({sheetName, id});
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

// Maps relationship ids to targets just as they are written; PartName later turns the chosen one
// into an archive name. If an id is repeated, the last target wins.
class RelationshipsHandler : public XmlHandler {
public:
    std::map<std::string, std::string> targets;

    void Start(std::string_view name, const char** attributes) override
    {
        if (LocalName(name) != "Relationship")
            return;
        const char* id = Attribute(attributes, "Id");
        const char* target = Attribute(attributes, "Target");
        if (id != nullptr && target != nullptr)
            targets[id] = target;
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

// The text of each <si>: its <t> runs, without the phonetic guide (<rPh>).
class SharedStringsHandler : public XmlHandler {
public:
    std::vector<std::u32string> strings;

    void Start(std::string_view name, const char**) override
    {
        const std::string_view local = LocalName(name);
        if (local == "si") {
            m_text.clear();
            m_inItem = true;
        } else if (local == "rPh") {
            ++m_phonetic;
        } else if (local == "t") {
            // Text counts only inside an item and outside every phonetic guide. Several runs in
            // one item are joined in m_text, which is cleared only at the next <si>.
            m_inText = m_inItem && m_phonetic == 0;
        }
    }
    void End(std::string_view name) override
    {
        const std::string_view local = LocalName(name);
        if (local == "si") {
            // An item without text is stored as well, because cells refer to strings by position
            // and a gap would shift all later ones.
            strings.push_back(Unescape(Characters(m_text)));
            m_inItem = false;
        } else if (local == "rPh") {
            --m_phonetic;
        } else if (local == "t") {
            m_inText = false;
        }
    }
    void Text(std::string_view text) override
    {
        if (m_inText)
            m_text += text;
    }

private:
    std::string m_text;
    bool m_inItem = false;
    bool m_inText = false;
    int m_phonetic = 0;
};

// Builds one row at a time and hands it to m_rows at </row>. A cell's value is gathered between
// <c> and </c> and interpreted only at the end, when type and text are both complete. The shared
// strings must therefore be loaded before the sheet is parsed.
class SheetHandler : public XmlHandler {
public:
    SheetHandler(const std::vector<std::u32string>& strings, std::vector<Row>& rows) : m_strings(strings), m_rows(rows) {}

    void Start(std::string_view name, const char** attributes) override
    {
        const std::string_view local = LocalName(name);
        if (local == "row") {
            long number = 0;
            m_row = Row();
            // A row without a usable number follows the previous one; as m_lastRow starts at 0, a
            // first such row is number 1.
            m_row.number = ParseIndex(Attribute(attributes, "r"), kMaxRows, number) ? static_cast<int>(number)
                                                                                    : m_lastRow + 1;
            m_nextColumn = 0;
            m_inRow = true;
        } else if (local == "c" && m_inRow) {
            const char* ref = Attribute(attributes, "r");
            std::size_t column = m_nextColumn;
            int row = 0;
            // A cell without a reference takes the column after the last stored cell: after C5
            // that is column 3. The row in the reference is parsed but not used, since the
            // enclosing <row> has set the number.
            m_skipCell = ref != nullptr ? !ParseReference(ref, column, row) : m_nextColumn >= kMaxColumns;
            m_column = column;
            const char* type = Attribute(attributes, "t");
            m_type = type != nullptr ? type : "n";
            m_value.clear();
            m_inCell = true;
        } else if (m_inCell && (local == "v" || (local == "t" && m_type == "inlineStr"))) {
            m_inValue = true;
        } else if (m_inCell && local == "rPh") {
            ++m_phonetic;
        }
    }

    void End(std::string_view name) override
    {
        const std::string_view local = LocalName(name);
        if (local == "row" && m_inRow) {
            m_inRow = false;
            m_lastRow = m_row.number;
            m_rows.push_back(std::move(m_row));
        } else if (local == "c" && m_inCell) {
            m_inCell = false;
            if (!m_skipCell && !m_tooBig) {
                const std::size_t before = m_row.cells.size();
                // Counts how far this cell widens the row, gaps included: with 2 cells present,
                // column 4 adds 4 + 1 - 2 = 3. The comparison comes first, so the unsigned
                // subtraction cannot wrap and a cell inside the row adds nothing. Past the limit,
                // m_tooBig makes later cells be ignored, as a handler cannot stop the parse.
                if (m_column >= before && (m_cells += static_cast<long>(m_column + 1 - before)) > kMaxCells)
                    m_tooBig = true;
                else
                    PutCell(m_row, m_column, CellText());
                m_nextColumn = m_column + 1;
            }
        } else if (local == "v" || local == "t") {
            m_inValue = false;
        } else if (local == "rPh") {
            --m_phonetic;
        }
    }

    void Text(std::string_view text) override
    {
        if (m_inValue && m_phonetic == 0 && m_value.size() < (1u << 20))
            m_value += text;
    }

private:
    std::u32string CellText() const
    {
        if (m_type == "s") {
            long index = 0;
            // With no shared strings the limit is -1, so every index fails and the cell comes out
            // empty.
            if (ParseIndex(m_value.c_str(), static_cast<long>(m_strings.size()) - 1, index))
                return m_strings[static_cast<std::size_t>(index)];
            return {};
        }
        if (m_type == "b")
            return m_value == "1" ? U"TRUE" : m_value == "0" ? U"FALSE" : Characters(m_value);
        const std::u32string text = Characters(m_value);
        // Shared strings were already unescaped when loaded; doing it again would turn a literal
        // "_x0041_" into "A". Numbers and other types keep the text of the file.
        return m_type == "inlineStr" || m_type == "str" ? Unescape(text) : text;
    }

    const std::vector<std::u32string>& m_strings;
    std::vector<Row>& m_rows;
    Row m_row;
    int m_lastRow = 0;
    std::size_t m_nextColumn = 0;
    std::size_t m_column = 0;
    std::string m_type;
    std::string m_value;
    bool m_inRow = false;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_skipCell = false;
    int m_phonetic = 0;
    long m_cells = 0;
    bool m_tooBig = false;

public:
    bool TooBig() const { return m_tooBig; }
};

// A relationship's target as a name inside the archive.
std::string PartName(const std::string& target)
{
    // A leading slash means the path starts at the archive's root: "/xl/worksheets/sheet1.xml"
    // only loses the slash, while "worksheets/sheet1.xml" gains "xl/".
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    return "xl/" + target;
}

}  // namespace

bool ReadXlsx(ZipArchive& zip, const std::string& sheetName, Table& table)
{
    table.format = Format::Xlsx;
    // One buffer serves all the parts in turn, which works because the handlers copy what they
    // keep.
    std::string document;
    WorkbookHandler workbook;
    if (zip.Read("xl/workbook.xml", document) != ZipArchive::Entry::Read || !ParseXml(document, workbook)) {
        Damaged("xl/workbook.xml", table);
        return false;
    }
    RelationshipsHandler relationships;
    if (zip.Read("xl/_rels/workbook.xml.rels", document) != ZipArchive::Entry::Read ||
        !ParseXml(document, relationships)) {
        Damaged("xl/_rels/workbook.xml.rels", table);
        return false;
    }
    // Filled before the choice, so the table lists the sheets even when the requested one is not
    // found.
    for (const WorkbookHandler::Sheet& sheet : workbook.sheets)
        table.sheetNames.push_back(sheet.name);
    const WorkbookHandler::Sheet* chosen = nullptr;
    for (const WorkbookHandler::Sheet& sheet : workbook.sheets) {
        if (sheetName.empty() || sheet.name == sheetName) {
            chosen = &sheet;
            break;
        }
    }
    if (chosen == nullptr) {
        NoSuchSheet(sheetName, table);
        return false;
    }
    table.sheetName = chosen->name;
    const auto target = relationships.targets.find(chosen->id);
    SharedStringsHandler strings;
    switch (zip.Read("xl/sharedStrings.xml", document)) {
    case ZipArchive::Entry::Read:
        if (!ParseXml(document, strings)) {
            Damaged("xl/sharedStrings.xml", table);
            return false;
        }
        break;
    case ZipArchive::Entry::Missing: break;  // a sheet of numbers only
    case ZipArchive::Entry::Broken: Damaged("xl/sharedStrings.xml", table); return false;
    }
    const std::string part = target != relationships.targets.end() ? PartName(target->second) : std::string();
    // Rows go straight into the table, so after a later failure it may still hold those read up to
    // then.
    SheetHandler sheet(strings.strings, table.rows);
    if (part.empty() || zip.Read(part, document) != ZipArchive::Entry::Read || !ParseXml(document, sheet)) {
        Damaged(part.empty() ? "xl/worksheets" : part.c_str(), table);
        return false;
    }
    if (sheet.TooBig()) {
        TooBig(table);
        return false;
    }
    return true;
}

}  // namespace wordlist
