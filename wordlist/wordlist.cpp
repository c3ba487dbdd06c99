/*
 * Reads and writes the game's word list and checks the result against the loader's chains.
 * ReadList gives the records of an existing list, WriteList joins them with the teacher's, and
 * Summarise walks a loaded table to count words per initial and confirm that each teacher's record
 * arrived unchanged. FormatSummary turns those counts into text in Japanese and English.
 */
#include "wordlist/wordlist.h"

#include <cstring>
#include <set>

#include "dictionary/loader.h"
#include "dictionary/records.h"

namespace wordlist {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A token as the loader keeps it: cut to its field at a character
// boundary, and ending at a NUL byte as the field's text does.
std::string Fit(std::string_view token, std::size_t size)
{
    std::string field(size, '\0');
    StoreToken(field.data(), size, token);
    // The string's own terminator bounds strlen even when the token fills the whole field.
    field.resize(std::strlen(field.c_str()));
    return field;
}

}  // namespace

std::vector<ListRecord> ReadList(std::string_view bytes)
{
    std::vector<ListRecord> records;
    RecordReader reader(bytes);
    RecordTokens tokens;
    // A record that is not whole ends the reading, while an unsuitable one further down is merely
    // skipped.
    while (reader.Next(&tokens) && tokens.whole) {
        ListRecord record{Fit(tokens.word, kWordSize), Fit(tokens.kind, kKindSize), Fit(tokens.meaning, kMeaningSize),
                          {}};
        // kind may still be empty here; element 0 of an empty string is NUL, so the test is then
        // false.
        if (record.kind[0] == '=')
            record.extra = Fit(tokens.extra, kExtraSize);
        // A token that is empty up to a NUL byte would vanish when written.
        if (!IsLetter(record.word[0]) || record.kind.empty() || record.meaning.empty() ||
            (record.kind[0] == '=' && record.extra.empty()))
            continue;
        records.push_back(std::move(record));
    }
    return records;
}

std::string WriteList(const std::vector<Record>& records, const std::vector<ListRecord>& shipped)
{
    // Holds views into records, so those strings must stay unchanged while the set is in use.
    // Words match byte for byte: Apple does not replace apple.
    std::set<std::string_view> teachers;
    for (const Record& record : records)
        teachers.insert(record.word);

    std::string out;
    for (const ListRecord& record : shipped) {
        if (teachers.count(record.word) != 0)
            continue;
        out += record.word + ' ' + record.kind + ' ' + record.meaning;
        if (record.kind[0] == '=')
            out += ' ' + record.extra;
        out += "\r\n";
    }
    // Runs last to first, so the teacher's first record ends the file. Summarise relies on later
    // records standing nearer the front of their chain.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        out += it->word + ' ' + it->kind + ' ' + it->meaning + "\r\n";
    return out;
}

Summary Summarise(WordEntry* const* table, const std::vector<Record>& records)
{
    Summary summary;
    for (int i = 0; i < kChainCount; ++i) {
        for (const WordEntry* entry = table[i]; entry != nullptr; entry = entry->pNext)
            ++summary.words[i];
        summary.total += summary.words[i];
    }
    summary.matches = true;
    for (const Record& record : records) {
        // The word must begin with a lower-case letter: c gives 2, but a capital or an empty word
        // would give a negative index.
        const int i = record.word[0] - 'a';
        ++summary.teachers[i];
        // The teacher's record stands after any other of the same word, so
        // it is the first of its chain.
        const WordEntry* entry = table[i];
        while (entry != nullptr && record.word != entry->szWord)
            entry = entry->pNext;
        // Only the first entry for the word is compared. A missing word or a differing field
        // clears matches, but the counting goes on.
        if (entry == nullptr || record.kind != entry->szKind || record.meaning != entry->szMeaning)
            summary.matches = false;
    }
    return summary;
}

std::string FormatSummary(const Summary& summary, bool withShipped)
{
    int teachers = 0;
    for (int n : summary.teachers)
        teachers += n;
    std::string out = "ゲームの読み込みで確かめました: " + std::to_string(summary.total) + " 語 (先生の単語 " +
                      std::to_string(teachers) + " 語)\n";
    out += "Read back with the game's loader: " + std::to_string(summary.total) + (summary.total == 1 ? " word (" : " words (") +
           std::to_string(teachers) + " of them the teacher's)\n";
    out += withShipped ? "頭文字ごとの単語数 (先生の単語 + 付属の単語) / words per initial (teacher's + shipped):\n"
                       : "頭文字ごとの単語数 / words per initial:\n";
    std::string line;
    for (int i = 0; i < kChainCount; ++i) {
        std::string cell = std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(summary.teachers[i]);
        // Words that are not the teacher's count as shipped: 123 words with 3 from the teacher
        // give 3+120.
        if (withShipped)
            cell += "+" + std::to_string(summary.words[i] - summary.teachers[i]);
        cell.resize(withShipped ? 12 : 7, ' ');
        line += cell;
        // A line ends after six cells, or nine in the narrow form, and also after the last
        // initial, so a part-filled line is still written.
        if (i % (withShipped ? 6 : 9) == (withShipped ? 5 : 8) || i == kChainCount - 1) {
            line.erase(line.find_last_not_of(' ') + 1);
            out += "  " + line + "\n";
            line.clear();
        }
    }
    std::string none;
    for (int i = 0; i < kChainCount; ++i) {
        if (summary.words[i] == 0)
            none += std::string(none.empty() ? "" : " ") + static_cast<char>('a' + i);
    }
    if (none.empty()) {
        out += "どの頭文字にも単語があります。/ Every initial has words.\n";
    } else {
        out += "単語のない頭文字 (ここでコンピュータは「負けました」になります): " + none + "\n";
        out += "Initials with no word (the computer gives up there): " + none + "\n";
    }
    return out;
}

}  // namespace wordlist
