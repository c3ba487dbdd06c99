// The records of a dictionary file as the game reads them.
//
// The text is a sequence of tokens, runs of bytes that are not white space
// (space, tab, LF, VT, FF and CR), ended by its first byte 0x1A. Tokens group
// into records of word, kind and meaning, with a fourth token, the extra,
// when the kind begins with '='. Nothing resynchronises: a token missing in
// the middle moves every later token into another role.
#pragma once

#include <cstddef>
#include <stop_token>
#include <string_view>
#include <utility>

// The size of the loader's buffer for the extra token, terminator included.
inline constexpr int kExtraSize = 256;

// The byte that ends a file read as text.
inline constexpr char kEndOfText = '\x1A';

// True for the six white-space bytes.
bool IsTokenSpace(char c);

// Reads the first token at or after p and before end into token; false when
// there is none. p moves past the token.
bool NextToken(const char*& p, const char* end, std::string_view* token);
// The same for a read that may be dropped: a token or a run of white space
// is looked through a megabyte at a time, with a look at stop between, so
// that a file of one endless token is dropped at once. False also once stop
// is requested, with p somewhere in the run.
bool NextToken(const char*& p, const char* end, std::string_view* token, const std::stop_token& stop);

// One record's tokens as they stand in the text, uncut.
struct RecordTokens {
    std::string_view word;
    std::string_view kind;     // empty when missing
    std::string_view meaning;  // empty when missing
    std::string_view extra;    // empty when the kind asks for none or it is missing
    // False for a record cut short by the end of the text: its kind, its
    // meaning or the extra its kind asks for is missing.
    bool whole = false;
};

// Goes through the records of a text in memory, one after another.
class RecordReader {
public:
    // The text ends at its first 0x1A byte, if it holds one.
    explicit RecordReader(std::string_view text);
    // A text already cut: [begin, end), read from begin. Once stop is
    // requested, a token being read is taken as missing.
    RecordReader(const char* begin, const char* end, std::stop_token stop = {})
        : m_pNext(begin), m_pEnd(end), m_stop(std::move(stop))
    {
    }

    // The next record; false when no word token is left.
    bool Next(RecordTokens* record) { return Next(record, m_pEnd); }
    // The same, but only a word token that begins before wordEnd starts a
    // record; the record's other tokens may lie beyond it.
    bool Next(RecordTokens* record, const char* wordEnd);

    // Where the next read begins.
    const char* Position() const { return m_pNext; }

private:
    const char* m_pNext;
    const char* m_pEnd;
    std::stop_token m_stop;
};

// Copies a token into a buffer or field of size bytes as the loader keeps
// it: cut to fit at a character boundary and NUL-terminated. Returns the
// bytes kept.
std::size_t StoreToken(char* dest, std::size_t size, std::string_view token);
