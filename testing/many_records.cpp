/*
 * Builds a word list whose every tenth record is inflected, with its base as fourth token, and
 * ends it with a tomato line.
 */
#include "testing/many_records.h"

std::string ManyRecords(std::size_t records)
{
    std::string text;
    text.reserve(records * 24 + 32);
    for (std::size_t i = 0; i < records; ++i) {
        std::string word = "t";
        // Base-26 digits, lowest first, keep the words distinct: 0 gives "t", 27 gives "tbb".
        for (std::size_t n = i; n > 0; n /= 26)
            word += static_cast<char>('a' + n % 26);
        text += word + (i % 10 == 9 ? " =n m" + word + " base\r\n" : " n m" + word + "\r\n");
    }
    // "名詞 トマト"
    return text + "tomato \x96\xbc\x8e\x8c \x83\x67\x83\x7d\x83\x67\r\n";
}
