/*
 * Splits decoded CSV or tab-separated text into rows of cells, in one pass with a single index.
 * FindSeparator picks a separator from the first line, and SplitRows takes the separator as an
 * argument; neither keeps state between calls.
 */
#include "wordlist/csv.h"

namespace wordlist {

namespace {

bool IsLineBreak(char32_t ch) { return ch == U'\r' || ch == U'\n'; }

}  // namespace

char32_t FindSeparator(const std::u32string& text)
{
    int tabs = 0;
    int commas = 0;
    bool quoted = false;
    for (char32_t ch : text) {
        if (ch == U'"')
            quoted = !quoted;
        else if (!quoted && IsLineBreak(ch))
            break;
        else if (!quoted && ch == U'\t')
            ++tabs;
        else if (!quoted && ch == U',')
            ++commas;
    }
    // A tie goes to the tab: "a\tb,c" has one of each and gives a tab, "a\tb,c,d" gives a comma,
    // and so does a line with neither.
    return tabs > 0 && tabs >= commas ? U'\t' : U',';
}

std::vector<Row> SplitRows(const std::u32string& text, char32_t separator)
{
    std::vector<Row> rows;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Steps over one line break at i.
    const auto lineBreak = [&] {
        if (text[i] == U'\r' && i + 1 < n && text[i + 1] == U'\n')
            ++i;
        ++i;
    };
    // A line break at the very end adds no row, while an empty line between others gives a row
    // with one empty cell and so keeps the numbering.
    while (i < n) {
        Row row;
        // As a spreadsheet numbers its rows: a line break inside quotes
        // stays in its cell.
        row.number = static_cast<int>(rows.size()) + 1;
        for (;;) {
            std::u32string field;
            if (i < n && text[i] == U'"') {
                ++i;
                for (;;) {
                    if (i >= n) {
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
                        field += U'\n';
                        continue;
                    }
                    field += text[i++];
                }
            }
            // Unquoted text, or whatever follows a closing quote.
            while (i < n && text[i] != separator && !IsLineBreak(text[i]))
                field += text[i++];
            row.cells.push_back(std::move(field));
            // A separator as the last character still leads to one more cell: "a," gives "a" and
            // an empty one, because the inner loop runs again with i at n.
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            if (i < n)
                lineBreak();
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace wordlist
