// yorvex-wordlist: a teacher's spreadsheet made into the word list
// "aaa.dat" that the game reads.
//
// Exit status: 0 the file was written from every row, 1 it was written but
// some rows were left out, 2 nothing was written.
#include <exception>
#include <new>

#include "console.h"
#include "wordlist/convert.h"
#include "wordlist/files.h"

int main(int argc, char** argv)
{
    int status = static_cast<int>(wordlist::Status::NothingWritten);
    try {
        const wordlist::Conversion result = wordlist::Run(wordlist::Arguments(argc, argv), wordlist::SystemFiles());
        for (const wordlist::Line& line : result.lines)
            wordlist::Print(line.stream, line.text);
        status = static_cast<int>(result.status);
    } catch (const std::bad_alloc&) {
        // A temporary file has gone with the conversion's end.
        wordlist::Print(wordlist::Line::Stream::Err, "エラー: メモリが足りません。何も書きませんでした。\n"
                                                     "error: out of memory; nothing was written\n");
    } catch (const std::exception& error) {
        wordlist::Print(wordlist::Line::Stream::Err, std::string("エラー: 何も書きませんでした (") + error.what() +
                                                         ")。\nerror: nothing was written (" + error.what() + ")\n");
    }
    wordlist::WaitIfOwnConsole();
    return status;
}
