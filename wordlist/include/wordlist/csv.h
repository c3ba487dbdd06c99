// A CSV or tab-separated sheet, decoded, split into rows of cells as
// spreadsheets write them.
#pragma once

#include <string>
#include <vector>

#include "wordlist/cells.h"

namespace wordlist {

// The separator of the first line: a tab when it holds tabs and no more
// commas than tabs (a meaning may well hold a comma).
char32_t FindSeparator(const std::u32string& text);

// A field that begins with a quote runs to the closing quote, over
// separators and line breaks, with "" for a quote. CR LF, LF and a lone CR
// each end a line. Rows are numbered as a spreadsheet shows them, from 1,
// whatever line breaks the cells hold.
std::vector<Row> SplitRows(const std::u32string& text, char32_t separator);

}  // namespace wordlist
