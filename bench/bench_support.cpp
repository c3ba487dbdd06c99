/*
 * Writes a throwaway dictionary for the benchmarks. The constructor builds the whole text in
 * memory from random words and meanings, writes it in one call and keeps the byte count and
 * longest token. The fixed seed repeats the same random sequence, so runs can be compared.
 */
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

// Japanese characters of the meanings, as code page 932 byte pairs:
// hiragana あ to ん (0x82 0x9F to 0x82 0xF1).
std::string Meaning(std::mt19937& random)
{
    // 7 to 17 characters of two bytes make 14 to 34 bytes, none of them a blank, so a meaning
    // stays one token.
    std::uniform_int_distribution<int> length(7, 17);
    std::uniform_int_distribution<int> kana(0x9F, 0xF1);
    std::string text;
    for (int n = length(random); n > 0; --n) {
        text += '\x82';
        text += static_cast<char>(kana(random));
    }
    return text;
}

std::string Word(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(3, 12);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string word;
    for (int n = length(random); n > 0; --n)
        word += static_cast<char>(letter(random));
    return word;
}

}  // namespace

GeneratedDictionary::GeneratedDictionary(std::size_t records)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "yorvex-bench.XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    m_folder = pattern;
    m_path = m_folder / "aaa.dat";

    std::mt19937 random(20261218);
    std::string text;
    // A record averages about 40.5 bytes, so 44 normally spares the text from growing.
    text.reserve(records * 44);
    // "名詞" and "=動詞"
    const std::string noun = "\x96\xbc\x8e\x8c";
    const std::string verb = "=\x93\xae\x8e\x8c";
    for (std::size_t i = 0; i < records; ++i) {
        const std::string word = Word(random);
        const std::string meaning = Meaning(random);
        text += word;
        text += ' ';
        if (i % 10 == 9) {
            text += verb + ' ' + meaning + ' ' + Word(random);
        } else {
            text += noun + ' ' + meaning;
        }
        text += "\r\n";
        // The kinds and the extra word can be left out: they have at most 12 bytes, a meaning at
        // least 14.
        m_nLongest = std::max({m_nLongest, word.size(), meaning.size()});
    }
    std::FILE* fp = std::fopen(m_path.c_str(), "wb");
    if (fp == nullptr || std::fwrite(text.data(), 1, text.size(), fp) != text.size())
        throw std::runtime_error("cannot write " + m_path.string());
    std::fclose(fp);
    m_nBytes = text.size();
}

GeneratedDictionary::~GeneratedDictionary()
{
    // A failed removal lands in this code; an exception leaving the destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}
