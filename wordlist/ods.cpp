// An OpenDocument spreadsheet (.ods): one table of content.xml, its rows and
// cells as they are shown, repeated rows and cells written out.
#include <algorithm>

#include "sheets.h"
#include "xml.h"

namespace wordlist {

namespace {

// A repetition count; 1 when absent or not a number.
long Repeat(const char** attributes, const char* name, long limit)
{
    const char* text = Attribute(attributes, name);
    if (text == nullptr || *text == '\0')
        return 1;
    long value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return 1;
        value = value * 10 + (*p - '0');
        // The test follows each digit, so a long run of digits stops before the value can
        // overflow: with a limit of 1024, "99999" leaves the loop at 9999 and gives 1024.
        if (value > limit)
            return limit;
    }
    return value < 1 ? 1 : value;
}

// Start, Text and End follow the document's order: a cell's text gathers in m_text, the end of the
// cell puts it into m_row, and the end of the row copies m_row into the table. Outside the chosen
// sheet only sheet names are collected.
class ContentHandler : public XmlHandler {
public:
    ContentHandler(const std::string& sheetName, Table& table) : m_sheetName(sheetName), m_table(table) {}

    bool Found() const { return m_found; }
    bool TooBig() const { return m_tooBig; }

    void Start(std::string_view name, const char** attributes) override
    {
        const std::string_view local = LocalName(name);
        if (local == "table") {
            ++m_tableDepth;
            // A table nested in a cell only raises the depth. Its rows and cells are passed over,
            // as they would otherwise reset m_row while the outer row is still being filled.
            if (m_tableDepth != 1)
                return;
            const char* tableName = Attribute(attributes, "name");
            m_table.sheetNames.emplace_back(tableName != nullptr ? tableName : "");
            // With no name asked for, the first sheet is taken; of two sheets with the same name,
            // also the first. Later sheets still add their names to the list.
            m_inChosen = !m_found && (m_sheetName.empty() || m_table.sheetNames.back() == m_sheetName);
            if (m_inChosen) {
                m_found = true;
                m_table.sheetName = m_table.sheetNames.back();
            }
            return;
        }
        if (!m_inChosen || m_tableDepth != 1)
            return;
        if (local == "table-row") {
            m_row = Row();
            m_rowRepeat = Repeat(attributes, "number-rows-repeated", kMaxRows);
            m_column = 0;
        } else if (local == "table-cell" || local == "covered-table-cell") {
            m_cellRepeat = Repeat(attributes, "number-columns-repeated", static_cast<long>(kMaxColumns));
            m_text.clear();
            m_paragraphs = 0;
            m_inCell = true;
        } else if (m_inCell && local == "annotation") {
            // While this is above 0, the text of a note attached to the cell stays out of the
            // cell's own text.
            ++m_annotation;
        } else if (m_inCell && m_annotation == 0) {
            if (local == "p") {
                // Paragraphs of one cell are parted by a line break: "a" and "b" become "a\nb".
                if (m_paragraphs++ > 0)
                    m_text += '\n';
                m_inParagraph = true;
            } else if (local == "s" && m_inParagraph) {
                m_text.append(static_cast<std::size_t>(Repeat(attributes, "c", 1024)), ' ');
            } else if (local == "tab" && m_inParagraph) {
                m_text += '\t';
            } else if (local == "line-break" && m_inParagraph) {
                m_text += '\n';
            }
        }
    }

    void End(std::string_view name) override
    {
        const std::string_view local = LocalName(name);
        if (local == "table") {
            if (m_tableDepth == 1)
                m_inChosen = false;
            --m_tableDepth;
            return;
        }
        if (!m_inChosen || m_tableDepth != 1)
            return;
        if (local == "table-row") {
            EndRow();
        } else if ((local == "table-cell" || local == "covered-table-cell") && m_inCell) {
            m_inCell = false;
            std::u32string text;
            // Text that is not well-formed UTF-8 becomes one broken character, so the cell is not
            // mistaken for an empty one.
            if (!m_text.empty() && !DecodeUtf8(m_text, text))
                text.assign(1, kBroken);
            if (text.empty()) {
                // Empty cells are not stored but still move the column on: one repeated 3 times
                // from column 1 leaves the next cell at column 4.
                m_column = std::min(kMaxColumns, m_column + static_cast<std::size_t>(m_cellRepeat));
                return;
            }
            for (long i = 0; i < m_cellRepeat && m_column < kMaxColumns && Count(); ++i, ++m_column)
                PutCell(m_row, m_column, text);
        } else if (local == "annotation" && m_annotation > 0) {
            --m_annotation;
        } else if (local == "p") {
            m_inParagraph = false;
        }
    }

    void Text(std::string_view text) override
    {
        // The size is tested before the piece is added, so the text can pass the mark by one
        // piece, after which nothing more is taken.
        if (m_inParagraph && m_annotation == 0 && m_text.size() < (1u << 20))
            m_text += text;
    }

private:
    // Counts cells made; false once the sheet holds more than any
    // teacher's list, as only a forged file would.
    bool Count(std::size_t cells = 1)
    {
        m_cells += static_cast<long>(cells);
        if (m_cells <= kMaxCells)
            return true;
        m_tooBig = true;
        return false;
    }

    void EndRow()
    {
        // The number rises for empty rows too, so that row.number stays the row the spreadsheet
        // shows: 10 blank rows after row 4 make the next one row 15.
        for (long i = 0; i < m_rowRepeat && m_number < kMaxRows; ++i) {
            ++m_number;
            if (m_row.cells.empty())
                continue;
            // The first copy's cells were counted when they were made, so only further copies
            // count here: 3 cells in a row repeated 100 times add 3 and then 99 times 3.
            if (m_tooBig || (i > 0 && !Count(m_row.cells.size())))
                break;
            Row row = m_row;
            row.number = m_number;
            m_table.rows.push_back(std::move(row));
        }
    }

    // Held by reference, as the table is: both must outlive the handler.
    const std::string& m_sheetName;
    Table& m_table;
    int m_tableDepth = 0;
    bool m_inChosen = false;
    bool m_found = false;
    bool m_tooBig = false;
    Row m_row;
    long m_rowRepeat = 1;
    long m_cellRepeat = 1;
    std::size_t m_column = 0;
    int m_number = 0;
    long m_cells = 0;
    std::string m_text;
    int m_paragraphs = 0;
    bool m_inCell = false;
    bool m_inParagraph = false;
    int m_annotation = 0;
};

}  // namespace

bool ReadOds(ZipArchive& zip, const std::string& sheetName, Table& table)
{
    table.format = Format::Ods;
    std::string document;
    ContentHandler content(sheetName, table);
    // Parsing fills the table as it goes, so rows and sheet names may already be in it when one of
    // the tests below returns false.
    if (zip.Read("content.xml", document) != ZipArchive::Entry::Read || !ParseXml(document, content)) {
        Damaged("content.xml", table);
        return false;
    }
    if (!content.Found()) {
        NoSuchSheet(sheetName, table);
        return false;
    }
    if (content.TooBig()) {
        TooBig(table);
        return false;
    }
    return true;
}

}  // namespace wordlist
