// A small model of one turn of the decide button, written apart from the
// game's own code, for the tests and fuzz targets that play long random
// games: what the fields must hold after the turn, given what the refresh
// read before it and the computer's box afterwards.
#pragma once

#include <cstdint>
#include <string>

struct TurnInput {
    std::string you;   // the player's word as read
    std::string next;  // the next initial as read
    std::string log;   // the log as read
    double score = 0.0;
    std::int32_t highScore = 0;
    int turns = 0;     // log turns before this one
};

struct TurnModel {
    explicit TurnModel(const TurnInput& input);

    bool accepted;           // the word begins with the next initial
    double score;            // one more, or back to 0
    std::int32_t highScore;  // raised to the score when beaten
    std::string playerLine;  // the player's log line, tag and "\r\n" included

    // The log once the computer's box holds pc: the fifth turn starts it afresh.
    std::string Log(const std::string& pc) const;
    // The next initial after a reply with the word pc.
    static std::string NextAfterReply(const std::string& pc);

private:
    std::string m_base;
};
