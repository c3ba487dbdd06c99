// The seven boxes of the window as plain strings, with a record of the
// game's reads, writes and warnings; and a game that plays against them with
// a dictionary written as "aaa.dat" and loaded as the window loads it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dictionary/loader.h"
#include "game/game.h"
#include "testing/temp_dir.h"

class FakeBoxes : public IFieldExchange {
public:
    std::string GetBoxText(Field field) override
    {
        if (record)
            reads.push_back(field);
        return box[Index(field)];
    }
    void SetBoxText(Field field, const std::string& text) override
    {
        if (record)
            writes.push_back(field);
        box[Index(field)] = text;
    }
    void ReportNotANumber(Field field) override
    {
        if (record)
            warnings.push_back(field);
    }

    std::string& operator[](Field field) { return box[Index(field)]; }

    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    std::array<std::string, 7> box;
    bool record = true;  // off where millions of turns are played
    std::vector<Field> reads;
    std::vector<Field> writes;
    std::vector<Field> warnings;
};

// A started game over FakeBoxes, its dictionary loaded from the given bytes.
class GameFixture {
public:
    explicit GameFixture(const std::string& dictionary)
    {
        dir.Write("aaa.dat", dictionary);
        game.SetExchange(&boxes);
        game.SetDictionary(LoadDictionaryFile((dir.Path() / "aaa.dat").string().c_str()));
        game.StartGame();
        boxes.reads.clear();
        boxes.writes.clear();
    }

    // Types a word into the player's box and presses the decide button.
    void Play(const std::string& word)
    {
        boxes[Field::You] = word;
        game.OnDecide();
    }

    TempDir dir;
    FakeBoxes boxes;
    CYorvexGame game;
};
