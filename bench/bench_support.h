// Helpers shared by the benchmarks: generated dictionary files and a fake
// window of seven boxes.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

#include "game/exchange.h"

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

class FakeBoxes final : public IFieldExchange {
public:
    std::string GetBoxText(Field field) override { return m_box[static_cast<std::size_t>(field)]; }
    void SetBoxText(Field field, const std::string& text) override
    {
        m_box[static_cast<std::size_t>(field)] = text;
    }
    void ReportNotANumber(Field) override {}

    std::string& Box(Field field) { return m_box[static_cast<std::size_t>(field)]; }

private:
    std::array<std::string, 7> m_box;
};
