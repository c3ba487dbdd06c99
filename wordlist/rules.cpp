/*
 * Decides whether the trimmed cells of one row can become a record, and words the reason when they
 * cannot. CheckRow goes from the missing word to the word's characters and then through the table
 * of the remaining checks, stopping at the first failure, so a row gets one fault at most. The
 * order of the tables is therefore part of the behaviour: it settles which message a row with
 * several faults receives.
 */
#include "rules.h"

#include "dictionary/dictionary.h"
#include "wordlist/unicode.h"

namespace wordlist {

namespace {

// ASCII only: full-width letters have to be narrowed before the check, or they count as foreign
// characters.
bool IsLetter(char32_t ch) { return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z'); }
bool IsHyphen(char32_t ch) { return ch == U'-' || (ch >= 0x2010 && ch <= 0x2015) || ch == 0x2212 || ch == 0xFF0D; }
bool IsApostrophe(char32_t ch) { return ch == U'\'' || ch == 0x2018 || ch == 0x2019 || ch == U'`' || ch == 0xFF07; }
// Full-width digits are listed too, as narrowing changes letters only and leaves them in the word.
bool IsDigit(char32_t ch) { return (ch >= U'0' && ch <= U'9') || (ch >= 0xFF10 && ch <= 0xFF19); }
// White space below 0x20, such as a tab, passes here, because the caller turns gaps in a meaning
// or kind into separators later.
bool IsControl(char32_t ch) { return (ch < 0x20 && !IsBlank(ch)) || ch == 0x7F; }

// The first character of the word that is no English letter.
std::optional<char32_t> FirstNonLetter(const std::u32string& word)
{
    for (char32_t ch : word)
        if (!IsLetter(ch))
            return ch;
    return std::nullopt;
}

bool HasControl(const std::u32string& text)
{
    for (char32_t ch : text)
        if (IsControl(ch))
            return true;
    return false;
}

struct CharacterRule {
    bool (*check)(char32_t);
    const char* ja;
    const char* en;
};

// Said of the word's first character that is no English letter; a
// character none of them names is quoted. Each says why the game cannot
// play the word and what to do.
constexpr CharacterRule kCharacterRules[] = {
    {IsBlank, "単語に空白があります。しりとりは一語ずつなので、一語にするか、この行を消してください。",
     "the word holds a space: the game plays one word at a time, so give one word or remove the row"},
    {IsHyphen, "単語にハイフン (-) があります。ゲームの単語は英字だけなので、ハイフンのない語にするか、この行を消してください。",
     "the word holds a hyphen (-): the game's words are letters only, so give a word without one or remove the row"},
    {IsApostrophe,
     "単語にアポストロフィ (') があります。ゲームの単語は英字だけなので、元の形 (don't なら do) にするか、この行を消してください。",
     "the word holds an apostrophe ('): the game's words are letters only, so give its plain form (do for don't) "
     "or remove the row"},
    {IsDigit, "単語に数字があります。数字の列を単語の列にしていないか確かめてください。",
     "the word holds a digit: check that a column of numbers is not taken for the words"},
};

struct RowRule {
    bool (*check)(const Fields&);
    Fault::Cell cell;
    const char* ja;
    const char* en;
};

// In order: the first that a row breaks is said. The word's characters are
// checked between the first and the second.
constexpr RowRule kNoWord = {[](const Fields& f) { return f.word.empty(); }, Fault::Cell::Word, "単語がありません。",
                             "no word"};
// The word's length is counted in characters, which equals its bytes, since only ASCII letters get
// this far. A length of exactly kWordSize is already refused.
constexpr RowRule kRowRules[] = {
    {[](const Fields& f) { return f.word.size() >= static_cast<std::size_t>(kWordSize); }, Fault::Cell::Word,
     "単語が長すぎます (255 文字まで)。", "the word is longer than 255 letters"},
    {[](const Fields& f) { return f.meaning.empty(); }, Fault::Cell::Meaning, "意味がありません。", "no meaning"},
    {[](const Fields& f) { return HasControl(f.meaning); }, Fault::Cell::Meaning, "意味に制御文字があります。",
     "the meaning holds a control character"},
    {[](const Fields& f) { return HasControl(f.kind); }, Fault::Cell::Kind, "品詞に制御文字があります。",
     "the kind holds a control character"},
};

}  // namespace

std::optional<Fault> CheckRow(const Fields& fields)
{
    // An empty word has to be caught first: it has no wrong character and is not too long, so
    // neither later check of the word would stop it.
    if (kNoWord.check(fields))
        return Fault{kNoWord.cell, kNoWord.ja, kNoWord.en};
    // Only the first offending character picks the message: "e-mail" gets the hyphen's, and "3
    // apples" the digit's, not the space's.
    if (const std::optional<char32_t> ch = FirstNonLetter(fields.word)) {
        for (const CharacterRule& rule : kCharacterRules)
            if (rule.check(*ch))
                return Fault{Fault::Cell::Word, rule.ja, rule.en};
        return Fault{Fault::Cell::Word, "単語が英語の文字 (a から z) だけではありません: " + Describe(*ch) + "。",
                     "the word is not English letters a to z only: " + Describe(*ch)};
    }
    for (const RowRule& rule : kRowRules)
        if (rule.check(fields))
            return Fault{rule.cell, rule.ja, rule.en};
    return std::nullopt;
}

}  // namespace wordlist
