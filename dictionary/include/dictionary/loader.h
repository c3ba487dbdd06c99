// The reader of the dictionary file "aaa.dat".
//
// The file is a sequence of white-space separated tokens grouped into
// records of word, kind and meaning, with a fourth token that is skipped
// when the kind begins with '=' (see dictionary/records.h). The file is read
// as text: a byte 0x1A ends the input, and CR LF reads as LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stop_token>

#include "dictionary/dictionary.h"
#include "dictionary/records.h"

inline constexpr char kDictionaryFileName[] = "aaa.dat";

// How the records become entries. Both give the same chains and leave the
// same texts in the scratch buffers.
enum class LoadStrategy {
    // The text cut into pieces read on several threads into one run of
    // entries, for when that run can be had; else one by one.
    kPiecesInParallel,
    // Record by record through AddWord, as the file stands.
    kOneByOne,
};

class CDictionaryLoader {
public:
    CDictionaryLoader();
    ~CDictionaryLoader();
    CDictionaryLoader(const CDictionaryLoader&) = delete;
    CDictionaryLoader& operator=(const CDictionaryLoader&) = delete;

    // Empties the dictionary, then adds every record of the file. A file
    // that cannot be opened or read, or that is not a regular file (a pipe,
    // a directory, a device), leaves the dictionary empty; opening it never
    // waits for another program.
    void LoadDictionary(Dictionary& dictionary, const char* path = kDictionaryFileName);
    // The same for a load that may be dropped: once stop is requested the
    // load ends at its next check (every few thousand tokens or records,
    // in every piece) and leaves the dictionary empty.
    void LoadDictionary(Dictionary& dictionary, const char* path, std::stop_token stop);

    // Adds every record of an open stream, from its current position to its
    // end. Does not empty the dictionary and does not close the stream.
    void ReadRecords(std::FILE* fp, Dictionary& dictionary);

    void SetStrategy(LoadStrategy strategy) { m_strategy = strategy; }

    // How a big file is shared out among pieces: at most threads threads (0:
    // one per core the process may run on), over pieces of about chunkBytes
    // bytes (0: four pieces for each thread, none smaller than 256 KiB).
    // The chains come out the same whatever the split.
    void SetParallelism(unsigned threads, std::size_t chunkBytes = 0);

    // The most entries the pieces take in one run (by default no limit
    // besides the memory); a file of more records is read one by one, as
    // when the run cannot be had.
    void SetLargestRun(std::size_t entries) { m_nLargestRun = entries; }

    // Working fields. The scratch buffers start empty and keep the previous
    // record's token whenever a read finds none.
    std::FILE* m_fpDict = nullptr;
    signed char m_chScan = 0;
    char m_szWord[kWordSize] = {};
    char m_szKind[kKindSize] = {};
    char m_szMeaning[kMeaningSize] = {};
    char m_szExtra[kExtraSize] = {};

private:
    void ReadText(const char* begin, const char* end, Dictionary& dictionary);
    bool ReadPieces(const char* begin, const char* end, Dictionary& dictionary);
    void ReadOneByOne(const char* begin, const char* end, Dictionary& dictionary);

    bool Stopped() const { return m_stop.stop_requested(); }

    std::stop_token m_stop;  // of the load under way
    LoadStrategy m_strategy = LoadStrategy::kPiecesInParallel;
    unsigned m_nThreads = 0;
    std::size_t m_nChunkBytes = 0;
    std::size_t m_nLargestRun = SIZE_MAX;
};

// The dictionary of a file, loaded with the default strategy; empty for a
// file that cannot be read.
Dictionary LoadDictionaryFile(const char* path = kDictionaryFileName);
// The same, empty once stop is requested before the load has ended.
Dictionary LoadDictionaryFile(const char* path, std::stop_token stop);
