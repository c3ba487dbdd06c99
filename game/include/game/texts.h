// The game's own texts, as code page 932 bytes.
#pragma once

namespace texts {

// "もじつぎしましょう": the computer's greeting.
inline constexpr char kGreeting[] = "\x82\xe0\x82\xb6\x82\xc2\x82\xac\x82\xb5\x82\xdc\x82\xb5\x82\xe5\x82\xa4";

// The computer's opening word; its last letter is the first next initial.
inline constexpr char kOpeningWord[] = "start";
inline constexpr char kFirstInitial[] = "t";

// "入力エラー～" + next initial + "～から始まる単語を入力してください"
inline constexpr char kWrongInitialHead[] = "\x93\xfc\x97\xcd\x83\x47\x83\x89\x81\x5b\x81\x60";
inline constexpr char kWrongInitialTail[] =
    "\x81\x60\x82\xa9\x82\xe7\x8e\x6e\x82\xdc\x82\xe9\x92\x50\x8c\xea\x82\xf0\x93\xfc\x97\xcd"
    "\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";

// "↑に何か正しい英単語を入力してください": asks for a proper English word.
inline constexpr char kAskProperWord[] =
    "\x81\xaa\x82\xc9\x89\xbd\x82\xa9\x90\xb3\x82\xb5\x82\xa2\x89\x70\x92\x50\x8c\xea\x82\xf0"
    "\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";

// "負けました": the computer gives up.
inline constexpr char kGiveUp[] = "\x95\x89\x82\xaf\x82\xdc\x82\xb5\x82\xbd";

// "・・・": stands in for a computer's meaning when there is none.
inline constexpr char kNoMeaning[] = "\x81\x45\x81\x45\x81\x45";

// Log line prefixes, and the line break of the log and the multi-line boxes.
inline constexpr char kPlayerTag[] = "YOU|  ";
inline constexpr char kComputerTag[] = "PC |  ";
inline constexpr char kLineBreak[] = "\r\n";

}  // namespace texts
