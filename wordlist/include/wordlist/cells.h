// A sheet as rows of cells, whatever format it was saved in: what the
// readers of each format give and the converter takes.
#pragma once

#include <string>
#include <vector>

namespace wordlist {

struct Row {
    int number = 0;  // as the spreadsheet numbers its rows, from 1
    std::vector<std::u32string> cells;
    bool unclosedQuote = false;  // a CSV field ran to the end of the file
};

}  // namespace wordlist
