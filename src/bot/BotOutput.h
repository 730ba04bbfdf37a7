#pragma once
// What the bots print and end with: both print their lines to stdout unless told otherwise,
// show times and fuel with a fixed number of decimals, and end the program with the same
// status for the same outcome.

#include <string>

namespace bot {

// Prints the line to stdout and flushes it, so that a log read while the bot runs is current.
void printLine(const std::string& line);

// The number with that many decimals: fixed(12.345, 1) is "12.3".
std::string fixed(double v, int decimals);

// The program's exit status for a bot's outcome: 0 complete, 1 failed, 2 an error (or any
// other end).
template <class Outcome>
int exitStatusOf(Outcome outcome) {
    return outcome == Outcome::Complete ? 0 : outcome == Outcome::Fail ? 1 : 2;
}

}  // namespace bot
