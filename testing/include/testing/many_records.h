// Test helper: a big "aaa.dat" made up on the spot, for what a long load
// does to the window and the start-up.
#pragma once

#include <cstddef>
#include <string>

// The bytes of a dictionary file of records + 1 records, about 24 bytes
// each: generated words of chain t ("t" and the letters of the record's
// number, every tenth with a kind beginning with '=' and its extra token),
// then "tomato" last, which the computer must play first and whose meaning
// "トマト" a lookup must find.
std::string ManyRecords(std::size_t records);
