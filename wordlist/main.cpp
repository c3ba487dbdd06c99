// yorvex-wordlist: a teacher's spreadsheet made into the word list
// "aaa.dat" that the game reads.
//
// Exit status: 0 the file was written from every row, 1 it was written but
// some rows were left out, 2 nothing was written.
#include "console.h"
#include "wordlist/convert.h"
#include "wordlist/files.h"

int main(int argc, char** argv)
{
    const wordlist::Conversion result = wordlist::Run(wordlist::Arguments(argc, argv), wordlist::SystemFiles());
    for (const wordlist::Line& line : result.lines)
        wordlist::Print(line.stream, line.text);
    wordlist::WaitIfOwnConsole();
    return static_cast<int>(result.status);
}
