/*
 * Keeps words in 26 linked chains, one per initial letter, newest entry first. AddWord picks the
 * chain, takes an entry from the dictionary's arena and has LinkEntry fill it and put it in front.
 * LookUpMeaning and FindUnusedWord walk a chain from its head and share the nUsed mark: a
 * successful lookup sets it, and the search for a reply skips entries that carry it. Entries are
 * never freed singly; the arena gives them all back at once.
 */
#include "dictionary/dictionary.h"

#include "arena.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "text/characters.h"

// "その単語はありません"
const char kNotFoundText[] = "\x82\xbb\x82\xcc\x92\x50\x8c\xea\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";

namespace {

// Signed, so bytes from 0x80 up are negative and fall below both letter ranges.
constexpr signed char kSmallA = 97;
constexpr signed char kSmallZ = 122;
constexpr signed char kCapitalA = 65;
constexpr signed char kCapitalZ = 90;

bool IsSmallLetter(signed char c) { return c >= kSmallA && c <= kSmallZ; }
bool IsCapital(signed char c) { return c >= kCapitalA && c <= kCapitalZ; }

// An empty text yields its terminating NUL.
signed char FirstByte(const std::string& text)
{
    return static_cast<signed char>(text.c_str()[0]);
}

}  // namespace

// Defined here, with the destructor and the moves, because the unique_ptr member needs the
// complete EntryArena, which the header only declares.
Dictionary::Dictionary() noexcept = default;

Dictionary::~Dictionary() = default;

Dictionary::Dictionary(Dictionary&& other) noexcept : m_pArena(std::move(other.m_pArena))
{
    std::copy(std::begin(other.m_apHead), std::end(other.m_apHead), m_apHead);
    // The heads are plain pointers: left in place, they would point at entries the other
    // dictionary no longer owns.
    std::fill(std::begin(other.m_apHead), std::end(other.m_apHead), nullptr);
}

Dictionary& Dictionary::operator=(Dictionary&& other) noexcept
{
    // Without this test a self-move would release its own entries.
    if (this != &other) {
        Clear();
        m_pArena = std::move(other.m_pArena);
        std::copy(std::begin(other.m_apHead), std::end(other.m_apHead), m_apHead);
        std::fill(std::begin(other.m_apHead), std::end(other.m_apHead), nullptr);
    }
    return *this;
}

bool Dictionary::Empty() const
{
    return std::all_of(std::begin(m_apHead), std::end(m_apHead), [](const WordEntry* head) { return head == nullptr; });
}

void Dictionary::Clear() noexcept
{
    // Every entry came from the arena, also entries that no chain reaches.
    m_pArena.reset();
    std::fill(std::begin(m_apHead), std::end(m_apHead), nullptr);
}

EntryArena& ArenaOf(Dictionary& dictionary)
{
    if (dictionary.m_pArena == nullptr)
        dictionary.m_pArena = std::make_unique<EntryArena>();
    return *dictionary.m_pArena;
}

void AddWord(const char* word, const char* kind, const char* meaning, Dictionary& dictionary)
{
    const signed char c = static_cast<signed char>(word[0]);
    int index;
    if (IsSmallLetter(c))
        index = c - kSmallA;
    else if (IsCapital(c))
        index = c - kCapitalA;
    else
        return;  // no chain could ever reach it

    // A dictionary that silently lacks words would pass for a whole one.
    WordEntry* entry = ArenaOf(dictionary).Allocate();
    if (entry == nullptr)
        throw std::bad_alloc();
    // Both cases meet in one chain: 'T' gives 84 - 65 = 19 and 't' gives 116 - 97 = 19.
    LinkEntry(entry, word, kind, meaning, dictionary.Heads()[index]);
}

void LinkEntry(WordEntry* entry, const char* word, const char* kind, const char* meaning, WordEntry*& head)
{
    CopyTruncated(entry->szWord, sizeof entry->szWord, word, std::strlen(word));
    CopyTruncated(entry->szKind, sizeof entry->szKind, kind, std::strlen(kind));
    CopyTruncated(entry->szMeaning, sizeof entry->szMeaning, meaning, std::strlen(meaning));
    entry->nUsed = 0;
    // The old head must be saved before it is replaced, or the rest of the chain is lost.
    entry->pNext = head;
    head = entry;
}

int FirstLetterIndex(const std::string& word)
{
    const signed char c = FirstByte(word);
    // Unlike AddWord, this turns capitals away.
    return IsSmallLetter(c) ? c - kSmallA : -1;
}

int LastLetterIndex(const std::string& word)
{
    if (!IsSmallLetter(FirstByte(word)))
        return -1;
    // The first byte is a letter, so the text is not empty. The last may be anything: "tot" gives
    // 19, but "tZ" gives 90 - 97 = -7.
    const signed char d = static_cast<signed char>(word[word.size() - 1]);
    return d - kSmallA;
}

std::string LookUpMeaning(const std::string& word, WordEntry** table)
{
    const int index = FirstLetterIndex(word);
    if (index < 0)
        return kNotFoundText;
    // Stored words hold no NUL and fit their field, so a longer text or one
    // holding a NUL byte can never match.
    if (word.size() >= kWordSize || word.find('\0') != std::string::npos)
        return kNotFoundText;
    for (WordEntry* entry = table[index]; entry != nullptr; entry = entry->pNext) {
        if (std::strcmp(entry->szWord, word.c_str()) == 0) {
            // Only the first match is marked; a duplicate further down stays unused.
            entry->nUsed = 1;
            return entry->szMeaning;
        }
    }
    return kNotFoundText;
}

WordEntry* FindUnusedWord(WordEntry* head)
{
    WordEntry* entry = head;
    // Repeated calls return the same entry until a caller marks it.
    while (entry != nullptr && entry->nUsed == 1)
        entry = entry->pNext;
    return entry;
}

std::string LookUpMeaning(const std::string& word, Dictionary& dictionary)
{
    return LookUpMeaning(word, dictionary.Heads());
}

void FreeChains(Dictionary& dictionary) { dictionary.Clear(); }
