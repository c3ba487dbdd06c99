// Helpers shared by the benchmarks: generated dictionary files. The fake
// window of seven boxes comes from testing/.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "testing/fake_boxes.h"

// A generated "aaa.dat" of the given number of records in a fresh folder,
// both removed with the object. About 40 bytes a record: a word of 3 to 12
// small letters, a kind, a meaning of Japanese characters, and every tenth
// record a kind beginning with '=' and its extra token.
class GeneratedDictionary {
public:
    explicit GeneratedDictionary(std::size_t records);
    ~GeneratedDictionary();
    GeneratedDictionary(const GeneratedDictionary&) = delete;
    GeneratedDictionary& operator=(const GeneratedDictionary&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::size_t Bytes() const { return m_nBytes; }
    std::size_t LongestToken() const { return m_nLongest; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    std::size_t m_nBytes = 0;
    std::size_t m_nLongest = 0;
};

// The shipped dictionary, data/aaa.dat of the source tree.
inline constexpr char kShippedDictionary[] = YORVEX_SHIPPED_DICTIONARY;
