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
#include <functional>
#include <stop_token>
#include <utility>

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

// The steps of a load at which it looks whether it is to stop.
enum class LoadStep {
    kCopy,      // the file copied into memory, between stretches of bytes
    kCount,     // the pieces' first pass, between tokens
    kFill,      // the pieces' second pass, between records
    kOneByOne,  // records one by one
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
    //
    // Where memory runs out anywhere in the load (the copy of the file, the
    // entries), throws std::bad_alloc with the dictionary emptied and the
    // file closed: a dictionary that silently lacks words is never handed
    // on as the file's. A way round that needs less memory (one by one
    // instead of one big run) is tried first.
    void LoadDictionary(Dictionary& dictionary, const char* path = kDictionaryFileName);
    // The same for a load that may be dropped: once stop is requested the
    // load ends at its next check (every few megabytes of the copy, every
    // few thousand tokens or records in every piece, every megabyte within
    // one long token or a long run of white space) and leaves the
    // dictionary empty.
    void LoadDictionary(Dictionary& dictionary, const char* path, std::stop_token stop);

    // Adds every record of an open stream, from its current position to its
    // end. Does not empty the dictionary and does not close the stream;
    // throws std::bad_alloc as above, with the dictionary as it stands.
    void ReadRecords(std::FILE* fp, Dictionary& dictionary);

    // For tests: called at each of the load's regular looks at its stop
    // (not those within one long token), before the look, on whichever
    // thread reads; it may request the stop. It must be safe to call from
    // several threads at once.
    void SetStopCheckHook(std::function<void(LoadStep)> hook) { m_stopCheckHook = std::move(hook); }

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

    // For tests of running out of memory, as under a limit on the process's
    // memory: each later load refuses its requests for blocks of memory (the
    // copy of the file, a chunk or run of entries) once they would come to
    // more than bytes in all. 0 lifts the limit.
    void LimitMemory(std::size_t bytes) { m_nMemoryLimit = bytes; }

    // Working fields. The scratch buffers start empty and keep the previous
    // record's token whenever a read finds none.
    std::FILE* m_fpDict = nullptr;
    signed char m_chScan = 0;
    char m_szWord[kWordSize] = {};
    char m_szKind[kKindSize] = {};
    char m_szMeaning[kMeaningSize] = {};
    char m_szExtra[kExtraSize] = {};

private:
    // Closes the file of the load.
    void CloseFile() noexcept;
    void ReadText(const char* begin, const char* end, Dictionary& dictionary);
    bool ReadPieces(const char* begin, const char* end, Dictionary& dictionary);
    void ReadOneByOne(const char* begin, const char* end, Dictionary& dictionary);

    bool Stopped() const { return m_stop.stop_requested(); }

    std::stop_token m_stop;  // of the load under way
    std::function<void(LoadStep)> m_stopCheckHook;
    LoadStrategy m_strategy = LoadStrategy::kPiecesInParallel;
    unsigned m_nThreads = 0;
    std::size_t m_nChunkBytes = 0;
    std::size_t m_nLargestRun = SIZE_MAX;
    std::size_t m_nMemoryLimit = 0;  // 0: none
};

// The dictionary of a file, loaded with the default strategy; empty for a
// file that cannot be read. Throws std::bad_alloc where memory runs out.
Dictionary LoadDictionaryFile(const char* path = kDictionaryFileName);
// The same, empty once stop is requested before the load has ended.
Dictionary LoadDictionaryFile(const char* path, std::stop_token stop);
