// The program's help, Japanese then English, UTF-8; the README quotes it.
#pragma once

namespace wordlist {

const char* HelpText();

}  // namespace wordlist
