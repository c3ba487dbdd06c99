// The word dictionary: 26 singly linked chains of words, one per initial
// letter a to z, with the letter-index and meaning-lookup functions.
//
// Every text is a byte string in code page 932. Byte tests take each byte
// as a signed 8-bit value, so bytes 0x80 to 0xFF count as -128 to -1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

inline constexpr int kChainCount = 26;

// Field sizes of a WordEntry, terminator included.
inline constexpr int kWordSize = 256;
inline constexpr int kKindSize = 64;
inline constexpr int kMeaningSize = 512;

struct WordEntry {
    char szWord[kWordSize];        // the word, at most 255 bytes
    char szKind[kKindSize];        // the record's kind token, kept as read
    char szMeaning[kMeaningSize];  // the Japanese meaning shown to the player
    WordEntry* pNext;              // next entry of the same chain, or null
    std::int32_t nUsed;            // 1 once played by the computer or looked up
};

// "その単語はありません": the answer of a lookup that finds nothing.
extern const char kNotFoundText[];

class EntryArena;

// The dictionary: the 26 chain heads and the memory of every entry they
// reach. It owns its entries; they live as long as it does, and a move
// hands them over without copying or moving a single one, so pointers to
// entries stay valid. Not copyable. One thread at a time may use it.
class Dictionary {
public:
    Dictionary() noexcept;
    ~Dictionary();
    Dictionary(Dictionary&& other) noexcept;
    Dictionary& operator=(Dictionary&& other) noexcept;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // The chain table: head 0 to 25, each null for an empty chain.
    WordEntry** Heads() { return m_apHead; }
    WordEntry* const* Heads() const { return m_apHead; }
    // The head of chain 0 to 25.
    WordEntry* operator[](int chain) const { return m_apHead[chain]; }
    // The 26 heads in chain order.
    WordEntry* const* begin() const { return m_apHead; }
    WordEntry* const* end() const { return m_apHead + kChainCount; }

    // True when every chain is empty.
    bool Empty() const;
    // Releases every entry and empties the chains.
    void Clear() noexcept;

private:
    friend EntryArena& ArenaOf(Dictionary& dictionary);

    WordEntry* m_apHead[kChainCount] = {};
    std::unique_ptr<EntryArena> m_pArena;  // made with the first entry
};

// Creates an entry and makes it the head of the chain of the word's initial
// (capitals share the chain of their small letter). Texts longer than their
// field are cut at a character boundary. A word whose first byte is neither
// a small letter nor a capital could never be reached, so it is not added.
// Throws std::bad_alloc when there is no memory left for the entry, leaving
// the dictionary as it was.
void AddWord(const char* word, const char* kind, const char* meaning, Dictionary& dictionary);

// 0 to 25 for a text beginning with a small letter a to z, else -1.
int FirstLetterIndex(const std::string& word);

// The last byte minus 97, for a text that begins with a small letter; -1 for
// any other text. Only 0 to 25 names a chain.
int LastLetterIndex(const std::string& word);

// The meaning of the first entry of the word's chain that equals the word
// byte for byte; that entry is marked used. kNotFoundText when there is none.
std::string LookUpMeaning(const std::string& word, WordEntry** table);
std::string LookUpMeaning(const std::string& word, Dictionary& dictionary);

// The computer's reply: the first entry of the chain, from its head, that is
// not used yet; null when there is none. Marks nothing.
WordEntry* FindUnusedWord(WordEntry* head);

// Releases every entry of the dictionary and empties its chains.
void FreeChains(Dictionary& dictionary);
