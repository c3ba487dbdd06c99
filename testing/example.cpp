/*
 * Holds the example dictionary and the results expected from playing it, written in UTF-8 and
 * converted to the game's bytes on request.
 */
#include "testing/example.h"

#include "testing/cp932.h"

const char kExampleDictionaryUtf8[] =
    "tiger 名詞 虎\r\nrabbit 名詞 うさぎ\r\ntent 名詞 テント\r\negg 名詞 卵\r\ntopaz 名詞 トパーズ\r\n"
    "zebra 名詞 しまうま\r\n";

std::string ExampleDictionary() { return Sjis(kExampleDictionaryUtf8); }

// The rows are one continuous game, so each depends on those before it: "toe" raises the score to
// 2, "apple" resets it to 0 and leaves the high score at 2.
const std::vector<ExampleTurn>& ExampleTurns()
{
    static const std::vector<ExampleTurn> turns = {
        {"tiger", "1", "rabbit", "t", "虎\nうさぎ", 1, "1", {"rabbit", "tiger"}},
        {"toe", "2", "egg", "g", "その単語はありません\n卵", 2, "2", {"egg", "rabbit", "tiger"}},
        {"apple", "0", "egg", "g", "その単語はありません\n卵", 3, "2", {"egg", "rabbit", "tiger"}},
        {"goat", "1", "topaz", "z", "その単語はありません\nトパーズ", 4, "2", {"egg", "rabbit", "topaz", "tiger"}},
        {"zoo", "2", "負けました", "z", "その単語はありません\nトパーズ", 1, "2", {"egg", "rabbit", "topaz", "tiger"}},
        {"zest", "3", "tent", "t", "その単語はありません\nテント", 2, "3",
         {"egg", "rabbit", "topaz", "tent", "tiger"}},
    };
    return turns;
}

const char kExampleLogAfterFour[] =
    "PC |  もじつぎしましょう\nPC |  start\nYOU|  tiger\nPC |  rabbit\nYOU|  toe\nPC |  egg\n"
    "YOU|  入力エラー～g～から始まる単語を入力してください\nPC |  egg\nYOU|  goat\nPC |  topaz\n";
// The fifth turn finds the turn counter at 4, so the log is emptied first and holds just the last
// two turns.
const char kExampleLogAfterSix[] = "YOU|  zoo\nPC |  負けました\nYOU|  zest\nPC |  tent\n";

std::string GameText(const std::string& utf8)
{
    std::string crlf;
    for (char c : utf8) {
        // "a\nb" becomes "a\r\nb"; text that already has "\r\n" would get a second "\r".
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return Sjis(crlf);
}
