// Test helper: Japanese written in the test source (UTF-8) as the code page
// 932 bytes that the game works in.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text to code page 932; throws when a character has no
// code page 932 form, so that a typo in a test cannot pass silently.
std::string Sjis(std::string_view utf8);

// The other way, for readable failure messages.
std::string Utf8(std::string_view cp932);
