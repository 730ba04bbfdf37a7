/*
 * Writes the bots' lines to stdout at once and turns their numbers into text with fixed decimals.
 */
#include "bot/BotOutput.h"

#include <cstdio>

namespace bot {

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

}  // namespace bot
