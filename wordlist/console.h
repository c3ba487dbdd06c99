// The console of yorvex-wordlist: its arguments and its output, in UTF-8
// whatever the system's code page.
#pragma once

#include <string>
#include <vector>

#include "wordlist/convert.h"

namespace wordlist {

// The arguments after the program's name.
std::vector<std::string> Arguments(int argc, char** argv);

void Print(Line::Stream stream, const std::string& text);

// Before the program ends: a console that is the program's own (a sheet
// dropped on it in Explorer) stays open until a key is pressed.
void WaitIfOwnConsole();

}  // namespace wordlist
